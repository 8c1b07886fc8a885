#include "swf/avm1/ClipTargets.h"

#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/Vm.h"
#include "swf/player/Clip.h"

#include <string>

namespace swf::avm1 {

namespace {

Clip* followPath(Vm& vm, Clip& from, std::string_view path) {
    Clip* current = &from;
    std::size_t pos = 0;
    if (!path.empty() && path.front() == '/') {
        current = vm.root();
        pos = 1;
    }
    while (current && pos < path.size()) {
        std::size_t next = path.find_first_of("/.:", pos);
        if (path.compare(pos, 2, "..") == 0 && (pos + 2 == path.size() || path[pos + 2] == '/')) {
            current = current->parent();
            pos += 3;
            continue;
        }
        if (next == std::string_view::npos)
            next = path.size();
        const std::string_view segment = path.substr(pos, next - pos);
        pos = next + 1;
        if (segment.empty())
            continue;
        current = clipOf(vm.clipObject(*current)->get(segment));
    }
    return current;
}

} // namespace

Clip* targetClip(Vm& vm, Clip& from, const Value& target) {
    if (target.isObject())
        return clipOf(target);
    if (target.isNullish())
        return nullptr;
    return followPath(vm, from, vm.toString(target));
}

} // namespace swf::avm1
