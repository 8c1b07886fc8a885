/*
 * Turns the alpha of a surface into coloured edges, in place. A copy of the alpha is blurred, read
 * at an offset and strengthened, and the result becomes an index from 0 to 255 into a colour ramp
 * built from the stops. Glows take one sample per pixel; bevels compare two samples on opposite
 * sides of it.
 */
#include "swf/render/filters/GradientFilter.h"

#include "swf/render/GradientRamp.h"
#include "swf/render/filters/BoxBlur.h"
#include "swf/render/filters/FilterMath.h"

namespace swf::render {

using namespace filter_math;

namespace {

int rampIndex(float amount) {
    return static_cast<int>(std::lround(saturate(amount) * 255.0f));
}

int bevelIndex(float towards, float away, float strength) {
    // Equal samples give 128, the middle of the ramp. A lean of -1 gives 0.5, rounded to 1; a lean
    // of 1 gives 255.5, rounded to 256, which the outer clamp brings back to 255.
    const float lean = std::clamp((away - towards) * strength, -1.0f, 1.0f);
    return std::clamp(static_cast<int>(std::lround(128.0f + lean * 127.5f)), 0, 255);
}

} // namespace

void applyGradientFilter(Surface& surface, const GradientFilterParams& params, float scale) {
    if (params.stops.empty())
        return;
    const GradientRamp ramp =
        GradientRamp::build(params.stops, Interpolation::Normal, ColorTransform::identity());
    // Taken before the loop, which overwrites the pixels this alpha comes from.
    AlphaPlane blurred = alphaPlaneOf(surface);
    blurPlane(blurred, params.blur.blurX * scale, params.blur.blurY * scale, params.blur.passes);
    const Offset offset = offsetOf(params.angle, params.distance, scale);
    const float strength = usableStrength(params.strength);
    for (int y = 0; y < surface.height; ++y) {
        Pixel* row = surface.row(y);
        for (int x = 0; x < surface.width; ++x) {
            int index = 0;
            if (params.bevel) {
                const float towards = blurred.at(x + offset.dx, y + offset.dy) / 255.0f;
                const float away = blurred.at(x - offset.dx, y - offset.dy) / 255.0f;
                index = bevelIndex(towards, away, strength);
            } else {
                const float b = blurred.at(x - offset.dx, y - offset.dy) / 255.0f;
                const bool inner = params.type == BevelType::Inner;
                index = rampIndex((inner ? 1.0f - b : b) * strength);
            }
            const Color4 glow = fromPixel(ramp.colors[static_cast<std::size_t>(index)]);
            row[x] = toPixel(composeOnSide(params.type, params.knockout, glow, fromPixel(row[x])));
        }
    }
}

} // namespace swf::render
