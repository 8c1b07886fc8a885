#pragma once
// How far a shape's drawing may reach on the device: its edges' points and
// control points, and its strokes past them. Boxes from here hold every
// pixel the renderer may touch for the shape, antialiasing included.

#include "swf/format/Geometry.h"
#include "swf/format/MorphShape.h"
#include "swf/format/Shape.h"
#include "swf/render/PictureRect.h"

#include <cstddef>
#include <unordered_map>

namespace swf::render {

struct ShapeReach {
    Rect edges;        // every point and control point, in the shape's twips
    double stroke = 0; // how far strokes may reach past them, twips
    double joins = 0;  // how far joins reach, in half widths
    bool stroked = false;
    std::size_t edgeCount = 0;
};

ShapeReach reachOf(const Shape& shape);
// Both ends, so every ratio between them.
ShapeReach reachOf(const MorphShape& morph);

// The device pixels `r` (twips) may touch through `toDevice`.
PictureRect devicePixelsOf(const Rect& r, const Matrix& toDevice);
// The device pixels the shape drawn through `toDevice` may touch;
// `stageScale` is device pixels per stage twip.
PictureRect devicePixelsOf(const ShapeReach& reach, const Matrix& toDevice, double stageScale);

// Reaches of shapes that do not change (a movie's own), worked out once.
class ShapeReaches {
  public:
    const ShapeReach& of(const Shape& shape);
    const ShapeReach& of(const MorphShape& morph);
    void clear() { reaches_.clear(); }

  private:
    std::unordered_map<const void*, ShapeReach> reaches_;
};

} // namespace swf::render
