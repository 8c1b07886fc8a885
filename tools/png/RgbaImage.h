#pragma once
// Straight (not premultiplied) 8-bit RGBA pixels, the layout PNG files use.

#include "swf/render/Surface.h"

#include <cstdint>
#include <vector>

namespace glimmer {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // row-major, 4 bytes a pixel, no padding

    const std::uint8_t* pixel(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x)) *
                                 4;
    }
};

// Converts the engine's premultiplied pixels to straight alpha.
RgbaImage toRgbaImage(const swf::Surface& surface);

} // namespace glimmer
