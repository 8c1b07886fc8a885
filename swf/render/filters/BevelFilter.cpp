/*
 * Lights the edges of a surface by comparing, for each pixel, two samples of its blurred alpha
 * taken on opposite sides. The alpha is copied out before the loop, so pixels can be overwritten
 * in place without disturbing later samples.
 */
#include "swf/render/filters/BevelFilter.h"

#include "swf/render/filters/BoxBlur.h"
#include "swf/render/filters/FilterMath.h"

namespace swf::render {

using namespace filter_math;

void applyBevel(Surface& surface, const BevelParams& params, float scale) {
    AlphaPlane blurred = alphaPlaneOf(surface);
    blurPlane(blurred, params.blur.blurX * scale, params.blur.blurY * scale, params.blur.passes);
    const Offset offset = offsetOf(params.angle, params.distance, scale);
    const Color4 highlight = premultiplied(params.highlight);
    const Color4 shadow = premultiplied(params.shadow);
    const float strength = usableStrength(params.strength);
    for (int y = 0; y < surface.height; ++y) {
        Pixel* row = surface.row(y);
        for (int x = 0; x < surface.width; ++x) {
            const float towards = blurred.at(x + offset.dx, y + offset.dy) / 255.0f;
            const float away = blurred.at(x - offset.dx, y - offset.dy) / 255.0f;
            // saturate drops negative differences, so at most one colour shows: samples of 0.75
            // and 0.25 at strength 1 give half the highlight and no shadow.
            const Color4 glow = highlight * saturate((towards - away) * strength) +
                                shadow * saturate((away - towards) * strength);
            row[x] = toPixel(composeOnSide(params.type, params.knockout, glow, fromPixel(row[x])));
        }
    }
}

} // namespace swf::render
