/*
 * Pixel work on whole surfaces and masks: recolouring a surface in place, laying one surface over
 * another with an optional mask, and merging one mask into another. Each loop stays inside the
 * drawn part or area of the object it writes to, and the two that read a second object also stop
 * at that one's right and bottom edges.
 */
#include "swf/render/CachedBitmap.h"

#include "swf/render/PixelMath.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace swf::render {

std::uint8_t transformCachedChannel(std::uint8_t value, std::int16_t mult, std::int16_t add) {
    // Multipliers count in 256ths, and 128 rounds to nearest: 255 * 128 + 128 = 32768 gives 128.
    // Clamping waits until after the addition, so 200 at mult 512 reaches 400 and an add of -200
    // brings it back to 200.
    const int scaled = (int{value} * mult + 128) >> 8;
    return static_cast<std::uint8_t>(std::clamp(scaled + add, 0, 255));
}

void transformCachedPixels(Surface& bitmap, const ColorTransform& transform) {
    if (transform == ColorTransform::identity())
        return;
    const PictureRect part = bitmap.drawnPart();
    for (int y = part.top; y < part.bottom; ++y)
        for (Pixel& pixel : std::span(bitmap.row(y) + part.left, bitmap.row(y) + part.right)) {
            // The transform applies to straight colours, and the result is premultiplied again
            // with the new alpha.
            const Rgba in = unpremultiply(pixel);
            pixel = premultiply({transformCachedChannel(in.r, transform.rMult, transform.rAdd),
                                 transformCachedChannel(in.g, transform.gMult, transform.gAdd),
                                 transformCachedChannel(in.b, transform.bMult, transform.bAdd),
                                 transformCachedChannel(in.a, transform.aMult, transform.aAdd)});
        }
}

void layOver(Surface& target, const Surface& layer, const Mask* mask) {
    const PictureRect part = target.drawnPart();
    const int width = std::min(part.right, layer.width);
    const int height = std::min(part.bottom, layer.height);
    for (int y = part.top; y < height; ++y) {
        Pixel* dst = target.row(y);
        const Pixel* src = layer.row(y);
        const bool masked = mask != nullptr;
        // Rows and columns beyond the mask count as uncovered and leave the target alone, unlike a
        // null mask, which lets the whole layer through.
        const std::uint8_t* cover = masked && y < mask->height() ? mask->row(y) : nullptr;
        for (int x = part.left; x < width; ++x) {
            if (!masked) {
                dst[x] = blendOver(dst[x], src[x]);
            } else if (cover != nullptr && x < mask->width() && cover[x] != 0) {
                dst[x] = blendOver(dst[x], scalePixel(src[x], cover[x]));
            }
        }
    }
}

void unite(Mask& mask, const Mask& more) {
    const int width = std::min(mask.area().right, more.width());
    const int height = std::min(mask.area().bottom, more.height());
    for (int y = mask.area().top; y < height; ++y) {
        std::uint8_t* into = mask.row(y);
        const std::uint8_t* from = more.row(y);
        for (int x = mask.area().left; x < width; ++x) {
            // Adds the share of the uncovered remainder that `from` covers, dividing by 255 with
            // shifts. For 128 and 128, rest is 127, the added part is 64 and the result 192. The
            // added part cannot exceed rest, so the byte never overflows.
            const unsigned rest = 255u - into[x];
            const unsigned t = rest * from[x] + 128;
            into[x] = static_cast<std::uint8_t>(into[x] + ((t + (t >> 8)) >> 8));
        }
    }
}

} // namespace swf::render
