#pragma once
// A shape that blends between a start and an end form by a ratio.

#include "swf/format/Shape.h"

#include <cstdint>
#include <vector>

namespace swf {

struct MorphFillStyle {
    FillStyle start;
    FillStyle end; // same kind, same number of gradient stops as `start`
};

struct MorphLineStyle {
    LineStyle start;
    LineStyle end;
};

struct MorphShape {
    Rect startBounds;
    Rect endBounds;
    Rect startEdgeBounds; // morph shape 2 only; equal to the bounds otherwise
    Rect endEdgeBounds;
    bool usesScalingStrokes = false;
    bool usesNonScalingStrokes = false;
    std::vector<MorphFillStyle> fills;
    std::vector<MorphLineStyle> lines;
    // Paired edge for edge: endEdges[i] is where startEdges[i] goes. When one
    // side is straight and the other curved the straight one is stored as a
    // curve with its control point in the middle. Style indices and
    // startsSubpath of the end edges copy the start edges.
    std::vector<Edge> startEdges;
    std::vector<Edge> endEdges;
};

// The shape at `ratio` (0 = start, 65535 = end).
Shape morphAt(const MorphShape& morph, std::uint16_t ratio);

} // namespace swf
