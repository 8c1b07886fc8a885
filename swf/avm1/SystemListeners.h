#pragma once
// The built-in broadcasters the host's input reaches (Key, Mouse): the
// player tells their listeners what the user did.

#include <string_view>

namespace swf::avm1 {

class Vm;

// Calls `event` (onKeyDown, onMouseMove, …) on every listener of the global
// object `broadcaster`. A listener's error ends the broadcast, as it ends
// any event handler; nothing happens when scripts removed the object.
void notifySystemListeners(Vm& vm, std::string_view broadcaster, std::string_view event);

} // namespace swf::avm1
