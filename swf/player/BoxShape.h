#pragma once
// Rectangles as shapes the renderer draws: field frames, backgrounds,
// scrollRect cuts and the boxes bitmaps are shown in.

#include "swf/format/Shape.h"

#include <cstdint>

namespace swf {

// The box's four edges, clockwise on screen so the inside lies right of
// each, with `fill1` inside and `line` along them (0: none).
void addBoxEdges(Shape& shape, const Rect& box, std::uint32_t fill1, std::uint32_t line);

// The box filled with `fill`, or with one colour.
Shape filledBox(const Rect& box, const FillStyle& fill);
Shape filledBox(const Rect& box, Rgba color);

} // namespace swf
