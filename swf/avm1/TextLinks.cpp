/*
 * Acts on a clicked link. Ordinary addresses go to the machine's openUrl; a script link is split
 * into a function path and an optional argument, and the function runs through callSafely with the
 * parent clip as `this`. A path that leads to no object does nothing.
 */
#include "swf/avm1/TextLinks.h"

#include "swf/avm1/VariablePath.h"
#include "swf/avm1/Vm.h"
#include "swf/text/Ascii.h"

#include <vector>

namespace swf::avm1 {

namespace {

constexpr std::string_view kScriptScheme = "asfunction:";

Value functionNamed(Vm& vm, Object* clip, std::string_view path) {
    // The clip is tried before the global object, and a non-object value found on it does not end
    // the search.
    for (Object* start : {clip, vm.global()}) {
        const VariableSlot slot = resolveVariablePath(vm, start, path);
        if (!slot.holder || slot.name.empty())
            continue;
        const Value found = slot.holder->get(slot.name);
        if (found.isObject())
            return found;
    }
    return {};
}

} // namespace

void followTextLink(Vm& vm, Clip& parent, const std::string& url, const std::string& target) {
    const bool script = text::asciiLower(url.substr(0, kScriptScheme.size())) == kScriptScheme;
    if (!script) {
        vm.openUrl(url, target, &parent);
        return;
    }
    const std::string_view call = std::string_view(url).substr(kScriptScheme.size());
    // Only the first comma splits: "asfunction:go,a,b" calls go with the single argument "a,b".
    // Without a comma the whole rest is the path and no argument is passed.
    const std::size_t comma = call.find(',');
    Object* clip = vm.clipObject(parent);
    const Value function = functionNamed(vm, clip, call.substr(0, comma));
    if (!function.isObject())
        return;
    std::vector<Value> args;
    if (comma != std::string_view::npos)
        args.emplace_back(call.substr(comma + 1));
    vm.callSafely(function, clip, args);
}

} // namespace swf::avm1
