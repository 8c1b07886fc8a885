#include "swf/player/FieldUnderPointer.h"

#include "swf/player/Clip.h"
#include "swf/player/ClipGeometry.h"
#include "swf/player/TextField.h"
#include "swf/player/TwipsMatrix.h"

namespace swf {

namespace {

bool fieldHolds(const TextField& field, const TwipsMatrix& toStage, Point onStage) {
    const auto fromStage = toStage.inverse();
    if (!fromStage)
        return false;
    const Point local = fromStage->apply(onStage);
    const Rect box = field.bounds();
    return local.x >= box.xMin && local.x <= box.xMax && local.y >= box.yMin && local.y <= box.yMax;
}

std::shared_ptr<TextField> fieldAmongChildren(const Clip& clip, Point onStage) {
    const DisplayList& list = clip.displayList();
    const TwipsMatrix toStage = clipToStage(clip);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const DisplayObject& child = it->second;
        if (child.placement.clipDepth != 0 || !child.placement.visible)
            continue;
        if (child.field &&
            fieldHolds(*child.field, toStage * TwipsMatrix::from(child.placement.matrix), onStage))
            return child.field;
        if (child.clip)
            if (auto found = fieldAmongChildren(*child.clip, onStage))
                return found;
    }
    return nullptr;
}

} // namespace

std::shared_ptr<TextField> textFieldAt(const Clip& root, Point onStage) {
    return fieldAmongChildren(root, onStage);
}

} // namespace swf
