/*
 * Draws a blurred, offset copy of a surface's alpha in one colour and merges it with the surface
 * in place. The alpha plane is made before the loop because the loop overwrites its source, and
 * compose then settles each pixel by itself.
 */
#include "swf/render/filters/ShadowFilter.h"

#include "swf/render/filters/BoxBlur.h"
#include "swf/render/filters/FilterMath.h"

namespace swf::render {

using namespace filter_math;

namespace {

Color4 compose(const ShadowParams& p, const Color4& color, float blurred, const Color4& source) {
    const float strength = usableStrength(p.strength);
    if (p.inner) {
        const float amount = saturate((1.0f - blurred) * strength);
        const Color4 shadow = color * (amount * source.a);
        if (p.knockout || p.hideObject)
            return shadow;
        // The object's alpha stays as it was: with color.a 1, amount 0.25 and source.a 0.8, the
        // shadow adds 0.2 and the source keeps 0.6, again 0.8.
        return shadow + source * (1.0f - color.a * amount);
    }
    const Color4 shadow = color * saturate(blurred * strength);
    // Tested before hideObject, so with both set the part under the object is cut away.
    if (p.knockout)
        return shadow * (1.0f - source.a);
    if (p.hideObject)
        return shadow;
    return shadow * (1.0f - source.a) + source;
}

} // namespace

void applyShadow(Surface& surface, const ShadowParams& params, float scale) {
    AlphaPlane blurred = alphaPlaneOf(surface);
    blurPlane(blurred, params.blur.blurX * scale, params.blur.blurY * scale, params.blur.passes);
    const Offset offset = offsetOf(params.angle, params.distance, scale);
    const Color4 color = premultiplied(params.color);
    for (int y = 0; y < surface.height; ++y) {
        Pixel* row = surface.row(y);
        for (int x = 0; x < surface.width; ++x) {
            const float b = static_cast<float>(blurred.at(x - offset.dx, y - offset.dy)) / 255.0f;
            row[x] = toPixel(compose(params, color, b, fromPixel(row[x])));
        }
    }
}

} // namespace swf::render
