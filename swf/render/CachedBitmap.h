#pragma once
// The pixel steps of an object drawn from its cached bitmap: its colour
// transform applied to the cached pixels, then the bitmap laid over the
// target.

#include "swf/format/Geometry.h"
#include "swf/render/Mask.h"
#include "swf/render/Surface.h"

namespace swf::render {

// One channel of a cached pixel under a colour transform: the product
// rounds to the nearest step, where drawing with the transform drops the
// fraction.
std::uint8_t transformCachedChannel(std::uint8_t value, std::int16_t mult, std::int16_t add);

// Every pixel of `bitmap` (premultiplied) through `transform`, on its
// straight colour.
void transformCachedPixels(Surface& bitmap, const ColorTransform& transform);

// `layer` (the target's size) over `target`, multiplied by `mask` when given.
void layOver(Surface& target, const Surface& layer, const Mask* mask);

// Adds `more` to `mask`: each pixel covered by either, the second covering
// the uncovered rest of the first in proportion.
void unite(Mask& mask, const Mask& more);

} // namespace swf::render
