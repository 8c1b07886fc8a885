/*
 * Splits a path at its last separator and walks the part before it, one object per segment, to
 * find the holder of the final name. A step that reaches no object ends the walk with a null
 * holder. The returned name is a view into the caller's path, which must outlive it.
 */
#include "swf/avm1/VariablePath.h"

#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/Vm.h"
#include "swf/player/Clip.h"

#include <algorithm>

namespace swf::avm1 {

namespace {

Object* parentOf(Vm& vm, Object* object) {
    Clip* clip = clipOf(Value(object));
    return clip && clip->parent() ? vm.clipObject(*clip->parent()) : nullptr;
}

// One step of a path: the special names first, then a property.
Object* step(Vm& vm, Object* from, std::string_view segment) {
    if (vm.namesEqual(segment, "_root") || vm.namesEqual(segment, "_level0"))
        return vm.root() ? vm.clipObject(*vm.root()) : nullptr;
    if (vm.namesEqual(segment, "_global"))
        return vm.global();
    if (vm.namesEqual(segment, "this"))
        return from;
    if (vm.namesEqual(segment, "_parent") || segment == "..")
        return parentOf(vm, from);
    const Value next = from->get(segment);
    return next.isObject() ? next.object() : nullptr;
}

} // namespace

VariableSlot resolveVariablePath(Vm& vm, Object* start, std::string_view path) {
    const std::size_t split = path.find_last_of(".:/");
    if (split == std::string_view::npos)
        return {start, path};
    Object* holder = start;
    std::string_view prefix = path.substr(0, split);
    // A leading slash starts at the root: "/clip:score" steps from there to "clip" and returns
    // "score". For "/score" the prefix is empty, so the next branch handles it.
    if (!prefix.empty() && prefix.front() == '/') {
        holder = vm.root() ? vm.clipObject(*vm.root()) : nullptr;
        prefix.remove_prefix(1);
    } else if (prefix.empty() && path.front() == '/') {
        holder = vm.root() ? vm.clipObject(*vm.root()) : nullptr;
    }
    while (holder && !prefix.empty()) {
        const std::size_t end = std::min(prefix.find_first_of(".:/"), prefix.size());
        const std::string_view segment = prefix.substr(0, end);
        if (!segment.empty())
            holder = step(vm, holder, segment);
        // The last segment has no separator after it; the minimum keeps the cut inside the view.
        prefix.remove_prefix(std::min(end + 1, prefix.size()));
    }
    return {holder, path.substr(split + 1)};
}

} // namespace swf::avm1
