#pragma once
// Listener lists as the player keeps them (AsBroadcaster): the built-ins
// that send events to listeners (Key, Mouse, Stage, …) share these.

#include "swf/avm1/Value.h"

#include <span>
#include <string_view>

namespace swf::avm1 {

class Object;
class Vm;

// AsBroadcaster.initialize(target): broadcastMessage, addListener,
// removeListener and an empty _listeners, hidden and permanent.
void makeBroadcaster(Vm& vm, Object* target);

// Calls `event` on every listener of `broadcaster`; true when it had any.
// Errors of a listener propagate to the caller.
bool broadcast(Vm& vm, Object* broadcaster, std::string_view event, std::span<const Value> args);

} // namespace swf::avm1
