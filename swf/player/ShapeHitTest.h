#pragma once
// Whether a point lies on a shape: inside one of its fills (by the shape's
// winding rule) or within half a stroke's width of one of its lines.

#include "swf/format/Shape.h"

namespace swf {

// `x`, `y` in the shape's own twips.
bool shapeContains(const Shape& shape, double x, double y);

} // namespace swf
