#pragma once
// A decoded bitmap character.

#include <cstdint>
#include <vector>

namespace swf {

// Largest side and pixel count a bitmap may have; larger ones are refused.
inline constexpr int kMaxBitmapSide = 8192;
inline constexpr std::uint64_t kMaxBitmapPixels = 8192ull * 8192ull;

struct Bitmap {
    int width = 0;
    int height = 0;
    // Row-major, width * height, premultiplied alpha, 0xAARRGGBB per word.
    std::vector<std::uint32_t> pixels;
    bool hasAlpha = false; // false when every pixel is opaque by construction

    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

} // namespace swf
