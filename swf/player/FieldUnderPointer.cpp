/*
 * Finds a text field by walking the tree of display lists depth first, each from its back, and
 * stopping at the first hit. The point stays in stage twips all the way down; each field's full
 * matrix is inverted to test it.
 */
#include "swf/player/FieldUnderPointer.h"

#include "swf/player/Clip.h"
#include "swf/player/ClipGeometry.h"
#include "swf/player/TextField.h"
#include "swf/player/TwipsMatrix.h"

namespace swf {

namespace {

// The point in the field's own twips when its box holds it.
std::optional<Point> pointInField(const TextField& field, const TwipsMatrix& toStage,
                                  Point onStage) {
    // A matrix with no inverse, such as a scale of zero, leaves nothing to hit.
    const auto fromStage = toStage.inverse();
    if (!fromStage)
        return std::nullopt;
    const Point local = fromStage->apply(onStage);
    const Rect box = field.bounds();
    if (local.x >= box.xMin && local.x <= box.xMax && local.y >= box.yMin && local.y <= box.yMax)
        return local;
    return std::nullopt;
}

std::optional<FieldHit> fieldAmongChildren(const Clip& clip, Point onStage) {
    const DisplayList& list = clip.displayList();
    const TwipsMatrix toStage = clipToStage(clip);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const DisplayObject& child = it->second;
        // Skipping a clip here also skips every field inside it.
        if (child.placement.clipDepth != 0 || !child.placement.visible)
            continue;
        if (child.field)
            if (const auto local = pointInField(
                    *child.field, toStage * TwipsMatrix::from(child.placement.matrix), onStage))
                return FieldHit{child.field, nullptr, *local};
        if (child.clip)
            if (auto found = fieldAmongChildren(*child.clip, onStage)) {
                // The innermost call leaves the parent null, its caller fills it in, and callers
                // further out must not overwrite it.
                if (!found->parent)
                    found->parent = child.clip;
                return found;
            }
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<TextField> textFieldAt(const Clip& root, Point onStage) {
    const auto hit = fieldAmongChildren(root, onStage);
    return hit ? hit->field : nullptr;
}

std::optional<FieldHit> textFieldHitAt(Clip& root, Point onStage) {
    auto hit = fieldAmongChildren(root, onStage);
    // Still null when the field lies directly on the root, which must be owned by a shared_ptr for
    // this call.
    if (hit && !hit->parent)
        hit->parent = root.shared_from_this();
    return hit;
}

} // namespace swf
