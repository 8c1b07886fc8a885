/*
 * Walks the overlap of the placed layer and the target's drawn part, scales each layer pixel by
 * the clip when there is one, and blends it into the target.
 */
#include "swf/render/CompositeLayer.h"

#include "swf/render/Blend.h"
#include "swf/render/PixelMath.h"

#include <algorithm>

namespace swf::render {

void compositeLayer(Surface& target, const Surface& layer, int left, int top, BlendMode mode,
                    const Mask* clip) {
    const PictureRect part = target.drawnPart();
    const int x0 = std::max(left, part.left);
    const int y0 = std::max(top, part.top);
    const int x1 = std::min(left + layer.width, part.right);
    const int y1 = std::min(top + layer.height, part.bottom);
    for (int y = y0; y < y1; ++y) {
        Pixel* dst = target.row(y);
        // Shifted by left so that a target x indexes the layer directly: with left = 10, src[12]
        // is layer pixel 2.
        const Pixel* src = layer.row(y - top) - left;
        const std::uint8_t* cover = clip && y < clip->height() ? clip->row(y) : nullptr;
        for (int x = x0; x < x1; ++x) {
            Pixel p = src[x];
            if (clip)
                p = cover && x < clip->width() ? scalePixel(p, cover[x]) : 0;
            dst[x] = blendPixel(mode, dst[x], p);
        }
    }
}

} // namespace swf::render
