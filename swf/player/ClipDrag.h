#pragma once
// startDrag: a clip that follows the pointer, within limits, and the clip
// it would be dropped on.

#include "swf/format/Geometry.h"

#include <memory>
#include <optional>

namespace swf {

class Clip;
struct Movie;
struct RunContext;

struct ClipDrag {
    std::weak_ptr<Clip> clip;
    // Centred: the clip's origin goes to the pointer; else it keeps the
    // offset `grab` (parent twips) it had from the pointer at the start.
    bool lockCenter = false;
    Point grab;
    std::optional<Rect> limits; // where the origin may go, in parent twips
};

// Starts a drag of `clip` with the pointer at `pointer` (stage twips).
ClipDrag startDragging(const std::shared_ptr<Clip>& clip, bool lockCenter,
                       std::optional<Rect> limits, Point pointer);

// Moves the dragged clip after the pointer and notes where it would drop;
// false when the clip is gone.
bool followPointer(const ClipDrag& drag, Point pointer, const Clip& root, const Movie& movie);

// The clip being dragged, if any, follows the pointer; a drag whose clip
// is gone ends. True when something moved.
bool followDrag(RunContext& ctx, const Clip& root);

// The clip whose content lies topmost under the stage point, leaving out
// `dragged` and what it holds; null when nothing is there.
const Clip* dropTargetAt(const Clip& root, Point onStage, const Clip* dragged, const Movie& movie);

} // namespace swf
