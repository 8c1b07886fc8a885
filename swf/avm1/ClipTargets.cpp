/*
 * Finds the clip, or the display list entry, that a script value names. An object is taken as it
 * is, undefined and null name nothing, and other values become a string that followPath walks step
 * by step from the calling clip. The two public functions differ on an empty path: targetClip
 * gives the calling clip, targetEntry gives null.
 */
#include "swf/avm1/ClipTargets.h"

#include "swf/avm1/ButtonObject.h"
#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/TextFieldObject.h"
#include "swf/avm1/Vm.h"
#include "swf/player/Clip.h"

#include <string>

namespace swf::avm1 {

namespace {

// The object the path ends at; every step but the last must be a clip.
Object* followPath(Vm& vm, Clip& from, std::string_view path) {
    Clip* current = &from;
    Object* reached = vm.clipObject(from);
    std::size_t pos = 0;
    if (!path.empty() && path.front() == '/') {
        current = vm.root();
        pos = 1;
    }
    while (current && pos < path.size()) {
        std::size_t next = path.find_first_of("/.:", pos);
        // Has to come before the split at separators, since the dot is one of them and would cut
        // ".." into empty steps.
        if (path.compare(pos, 2, "..") == 0 && (pos + 2 == path.size() || path[pos + 2] == '/')) {
            current = current->parent();
            reached = current ? vm.clipObject(*current) : nullptr;
            // Steps over the two dots and the slash; at the end of the path this passes its size,
            // which ends the loop just as well.
            pos += 3;
            continue;
        }
        if (next == std::string_view::npos)
            next = path.size();
        const std::string_view segment = path.substr(pos, next - pos);
        pos = next + 1;
        // Doubled separators, as in "a//b", add no step.
        if (segment.empty())
            continue;
        const Value step = vm.clipObject(*current)->get(segment);
        reached = step.isObject() ? step.object() : nullptr;
        current = clipOf(step);
        // A button or text field may end the path, but nothing can be looked up below it: with a
        // button b, "a.b" gives its object and "a.b.c" gives null.
        if (!current && pos < path.size())
            return nullptr;
    }
    return reached;
}

DisplayObject* entryOf(Object* object) {
    if (Clip* clip = clipOf(Value(object)))
        return clip->entry();
    if (const auto* button = dynamic_cast<ButtonObject*>(object))
        return button->entry();
    if (const auto* field = dynamic_cast<TextFieldObject*>(object))
        return field->entry();
    return nullptr;
}

} // namespace

Clip* targetClip(Vm& vm, Clip& from, const Value& target) {
    if (target.isObject())
        return clipOf(target);
    if (target.isNullish())
        return nullptr;
    return clipOf(Value(followPath(vm, from, vm.toString(target))));
}

DisplayObject* targetEntry(Vm& vm, Clip& from, const Value& target) {
    if (target.isObject())
        return entryOf(target.object());
    if (target.isNullish())
        return nullptr;
    const std::string path = vm.toString(target);
    if (path.empty())
        return nullptr;
    Object* reached = followPath(vm, from, path);
    return reached ? entryOf(reached) : nullptr;
}

} // namespace swf::avm1
