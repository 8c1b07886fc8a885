#pragma once
// The blur every blurring filter shares: box passes along x, then y,
// repeated `passes` times. A box of size s covers s pixels: whole pixels in
// the middle and, when s is not odd, a fraction of a pixel at each end.

#include "swf/render/Surface.h"

#include <cstdint>
#include <vector>

namespace swf::render {

// One 8-bit channel of a layer, row-major.
struct AlphaPlane {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> values;

    AlphaPlane() = default;
    AlphaPlane(int w, int h) : width(w), height(h), values(static_cast<std::size_t>(w) * h, 0) {}
    std::uint8_t at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height
                   ? 0
                   : values[static_cast<std::size_t>(y) * width + x];
    }
};

// Sizes past 255 count as 255; passes are clamped to 0..15.
inline constexpr float kMaxBlurSize = 255.0f;
inline constexpr int kMaxBlurPasses = 15;

// How many pixels one pass of a box of `size` reaches on either side.
int boxReach(float size);
// How far the whole blur reaches on either side.
int blurReach(float size, int passes);

// Blurs in place; what lies past the edges counts as transparent.
void blurPlane(AlphaPlane& plane, float sizeX, float sizeY, int passes);
// Every channel of a premultiplied surface.
void blurSurface(Surface& surface, float sizeX, float sizeY, int passes);

// The alpha of every pixel.
AlphaPlane alphaPlaneOf(const Surface& surface);

} // namespace swf::render
