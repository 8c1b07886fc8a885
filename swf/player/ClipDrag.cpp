/*
 * Keeps a dragged clip with the pointer and finds the clip it would be dropped on. startDragging
 * stores the offset between clip and pointer; followDrag then hands the stage pointer to
 * followPointer, which converts it to the parent's twips, writes the clip's matrix and records the
 * drop target. The drag holds its clip weakly, so a clip that has gone makes followPointer fail,
 * and followDrag then ends the drag.
 */
#include "swf/player/ClipDrag.h"

#include "swf/player/Clip.h"
#include "swf/player/ClipGeometry.h"
#include "swf/player/RunContext.h"

#include <algorithm>

namespace swf {

namespace {

// The pointer in the coordinates of the clip's parent.
std::optional<Point> pointerInParent(const Clip& clip, Point pointer) {
    const Clip* parent = clip.parent();
    if (!parent)
        return pointer;
    const auto fromStage = clipToStage(*parent).inverse();
    if (!fromStage)
        return std::nullopt;
    return fromStage->apply(pointer);
}

// Depths run from high to low, so the first hit is the topmost. A hit object reports the clip
// whose list holds it, and the clip's own drawing is tried last because it lies under the
// children.
const Clip* topmostUnder(const Clip& clip, const TwipsMatrix& toStage, Point onStage,
                         const Clip* dragged, const Movie& movie) {
    const DisplayList& list = clip.displayList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const DisplayObject& child = it->second;
        if (child.placement.clipDepth != 0 || !child.placement.visible)
            continue;
        const TwipsMatrix childToStage = toStage * TwipsMatrix::from(child.placement.matrix);
        if (child.clip) {
            // Skipping the dragged clip leaves out everything below it too; otherwise it could be
            // found as its own target.
            if (child.clip.get() == dragged)
                continue;
            if (const Clip* found =
                    topmostUnder(*child.clip, childToStage, onStage, dragged, movie))
                return found;
            continue;
        }
        if (objectTouchesPoint(child, childToStage, onStage, movie))
            return &clip;
    }
    return drawingTouchesPoint(clip, toStage, onStage) ? &clip : nullptr;
}

} // namespace

ClipDrag startDragging(const std::shared_ptr<Clip>& clip, bool lockCenter,
                       std::optional<Rect> limits, Point pointer) {
    ClipDrag drag{clip, lockCenter, {}, limits};
    const DisplayObject* entry = clip->entry();
    const std::optional<Point> at = pointerInParent(*clip, pointer);
    // With tx at 1000 and the pointer at 1200, grab.x is -200, so a pointer at 1500 later puts the
    // clip at 1300. When centred, grab stays zero and the origin lands on the pointer.
    if (!lockCenter && entry && at)
        drag.grab = Point{static_cast<Twips>(entry->placement.matrix.tx) - at->x,
                          static_cast<Twips>(entry->placement.matrix.ty) - at->y};
    return drag;
}

bool followPointer(const ClipDrag& drag, Point pointer, const Clip& root, const Movie& movie) {
    const std::shared_ptr<Clip> clip = drag.clip.lock();
    DisplayObject* entry = clip ? clip->entry() : nullptr;
    if (!entry || clip->removed())
        return false;
    // When the parent's matrix has no inverse the clip stays put, yet its drop target is still
    // refreshed and the drag goes on.
    if (const std::optional<Point> at = pointerInParent(*clip, pointer)) {
        double x = at->x + drag.grab.x;
        double y = at->y + drag.grab.y;
        if (drag.limits) {
            x = std::clamp<double>(x, drag.limits->xMin, drag.limits->xMax);
            y = std::clamp<double>(y, drag.limits->yMin, drag.limits->yMax);
        }
        entry->placement.matrix.tx = x;
        entry->placement.matrix.ty = y;
        entry->transformedByScript = true;
    }
    const Clip* target = dropTargetAt(root, pointer, clip.get(), movie);
    clip->setDropTarget(target ? target->weak_from_this() : std::weak_ptr<const Clip>());
    return true;
}

bool followDrag(RunContext& ctx, const Clip& root) {
    if (!ctx.drag)
        return false;
    if (followPointer(*ctx.drag, ctx.settings.mouse, root, ctx.movie))
        return true;
    ctx.drag.reset();
    return false;
}

const Clip* dropTargetAt(const Clip& root, Point onStage, const Clip* dragged, const Movie& movie) {
    return topmostUnder(root, clipToStage(root), onStage, dragged, movie);
}

} // namespace swf
