#pragma once
// The built-in broadcasters the host's input reaches (Key, Mouse): the
// player tells their listeners what the user did.

#include <span>
#include <string_view>

namespace swf::avm1 {

class Value;
class Vm;

// Calls `event` (onKeyDown, onMouseMove, …) with `arguments` on every
// listener of the global object `broadcaster`. A listener's error ends the
// broadcast, as it ends any event handler; nothing happens when scripts
// removed the object.
void notifySystemListeners(Vm& vm, std::string_view broadcaster, std::string_view event,
                           std::span<const Value> arguments = {});

} // namespace swf::avm1
