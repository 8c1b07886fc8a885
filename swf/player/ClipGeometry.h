#pragma once
// Where placed objects are: their bounds in any coordinate space, the
// matrices between a clip and the stage, and whether a point touches them.

#include "swf/format/Geometry.h"
#include "swf/format/Movie.h"
#include "swf/player/DisplayObject.h"
#include "swf/player/TwipsMatrix.h"

namespace swf {

// The bounds of nothing: an empty clip, an empty shape.
inline constexpr Rect kNoBounds{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};

inline bool hasBounds(const Rect& r) {
    return r.xMin <= r.xMax && r.yMin <= r.yMax;
}
Rect unite(const Rect& a, const Rect& b);
// The box around `r`'s corners under `m`.
Rect transformBounds(const TwipsMatrix& m, const Rect& r);

// Whether shapes count their strokes' widths (getBounds) or only their
// outlines (getRect).
enum class BoundsKind { WithStrokes, EdgesOnly };

// The bounds scripts see of `object`'s content drawn through `toSpace` (its
// own matrix not included): a clip unites its children, each through its own
// matrix, which fits tighter than boxing the clip's box. `movie` resolves
// the parts of buttons.
Rect boundsOf(const DisplayObject& object, const TwipsMatrix& toSpace, const Movie& movie,
              BoundsKind kind = BoundsKind::WithStrokes);
Rect boundsOf(const Clip& clip, const TwipsMatrix& toSpace, const Movie& movie,
              BoundsKind kind = BoundsKind::WithStrokes);

// From a clip's coordinates to the stage's, through every transform above it
// (the root's too).
TwipsMatrix clipToStage(const Clip& clip);

// Whether the stage point falls on a filled or stroked part of the clip's
// content; masks do not count.
bool touchesShape(const Clip& clip, Point onStage, const Movie& movie);

// Whether the stage point falls on what scripts drew into `clip` (its
// drawing API layers) drawn through `toStage`.
bool drawingTouchesPoint(const Clip& clip, const TwipsMatrix& toStage, Point onStage);

// Whether the stage point falls on `object` drawn through `toStage` (its own
// matrix included); a button counts its hit area.
bool objectTouchesPoint(const DisplayObject& object, const TwipsMatrix& toStage, Point onStage,
                        const Movie& movie);

} // namespace swf
