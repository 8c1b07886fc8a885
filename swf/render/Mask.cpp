/*
 * Holds one coverage byte per pixel and combines coverage in two ways: intersect() multiplies two
 * masks, while MaskWriter unites swept shapes with what is already there. Clearing and
 * intersecting keep to the area given to reset().
 */
#include "swf/render/Mask.h"

#include <algorithm>

namespace swf::render {

Mask::Mask(int width, int height) {
    reset(width, height);
}

void Mask::reset(int width, int height, const PictureRect& area) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    area_ = {std::clamp(area.left, 0, width), std::clamp(area.top, 0, height),
             std::clamp(area.right, 0, width), std::clamp(area.bottom, 0, height)};
    // A new size zeroes the whole buffer; at the same size just the area is cleared, and old
    // values stay outside it.
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        values_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
        return;
    }
    for (int y = area_.top; y < area_.bottom; ++y)
        std::fill(row(y) + area_.left, row(y) + area_.right, std::uint8_t{0});
}

void Mask::intersect(const Mask& outer) {
    for (int y = area_.top; y < area_.bottom; ++y) {
        std::uint8_t* inner = row(y);
        // Pixels that outer does not reach count as 0, so they are closed.
        const bool outside = y >= outer.height();
        for (int x = area_.left; x < area_.right; ++x) {
            const unsigned o = (outside || x >= outer.width()) ? 0u : outer.at(x, y);
            const unsigned t = inner[x] * o + 128;
            // Divides by 255 with rounding: 128 * 128 gives 64, and 255 * 255 stays 255.
            inner[x] = static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
        }
    }
}

void MaskWriter::row(int y, std::span<const CoverageSpan> spans) {
    if (y < 0 || y >= mask_.height()) {
        return;
    }
    std::uint8_t* out = mask_.row(y);
    const int width = mask_.width();
    // Spans of one group add up: sum them before the union with what is there.
    std::size_t i = 0;
    while (i < spans.size()) {
        const int x0 = spans[i].x0;
        const int x1 = std::min(spans[i].x1, width);
        int cover = 0;
        for (; i < spans.size() && spans[i].x0 == x0; ++i) {
            cover += spans[i].cover;
        }
        // Brings 0..256 to 0..255: full cover becomes 255, and 128 becomes 127.
        const unsigned add = static_cast<unsigned>(std::min(cover, kFullCover) * 255 / kFullCover);
        for (int x = std::max(x0, 0); x < x1; ++x) {
            const unsigned have = out[x];
            // Adding 127 to 127 gives 127 + 64 = 191. The result can't pass 255, and a full pixel
            // stays full.
            out[x] = static_cast<std::uint8_t>(have + (add * (255 - have) + 127) / 255);
        }
    }
}

} // namespace swf::render
