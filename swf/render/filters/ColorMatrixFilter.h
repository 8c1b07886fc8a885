#pragma once
// The colour matrix filter: each output channel is a weighted sum of the
// input's straight (not premultiplied) red, green, blue and alpha plus an
// offset in 0..255 units.

#include "swf/render/Surface.h"

#include <array>

namespace swf::render {

// Row-major 4x5: red, green, blue and alpha rows of
// (red, green, blue, alpha, offset).
using ColorMatrix = std::array<float, 20>;

inline constexpr ColorMatrix kIdentityColorMatrix = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                                                     0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

// One premultiplied pixel through the matrix. Non-finite weights count as 0.
Pixel applyColorMatrix(const ColorMatrix& matrix, Pixel pixel);

// Every pixel of `surface`, in place.
void applyColorMatrix(const ColorMatrix& matrix, Surface& surface);

} // namespace swf::render
