#pragma once
// A block of pixels the engine renders into.

#include "swf/render/PictureRect.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace swf {

// One pixel: premultiplied alpha, 0xAARRGGBB in a native 32-bit word, so the
// buffer can be handed to a window system (QImage::Format_ARGB32_Premultiplied,
// a Windows DIB) without conversion.
using Pixel = std::uint32_t;

inline constexpr Pixel packPixel(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (Pixel{a} << 24) | (Pixel{r} << 16) | (Pixel{g} << 8) | Pixel{b};
}

// The draw area of a surface drawn all over.
inline constexpr PictureRect kAllOfIt{0, 0, INT_MAX, INT_MAX};

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels; // row-major, width * height, no padding
    // Drawing changes only this part and leaves the rest as it is: how part
    // of a kept picture is brought up to date with exactly the pixels a
    // drawing of all of it would give there. All of it unless limited.
    PictureRect drawArea = kAllOfIt;

    Surface() = default;
    Surface(int w, int h, Pixel fill = 0)
        : width(w), height(h),
          pixels(static_cast<std::size_t>(w > 0 ? w : 0) * static_cast<std::size_t>(h > 0 ? h : 0),
                 fill) {}

    Pixel* row(int y) {
        return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
    const Pixel* row(int y) const {
        return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
    Pixel at(int x, int y) const { return row(y)[x]; }
    // The draw area within the surface's bounds.
    PictureRect drawnPart() const {
        return {std::clamp(drawArea.left, 0, width), std::clamp(drawArea.top, 0, height),
                std::clamp(drawArea.right, 0, width), std::clamp(drawArea.bottom, 0, height)};
    }
};

} // namespace swf
