#pragma once
// What a clip's event runs: the onClipEvent blocks its placement gave it and
// the on… method of its object, as the player calls them.

#include "swf/player/ClipEvent.h"

#include <memory>
#include <string_view>

namespace swf {
class Clip;
}

namespace swf::avm1 {

class Object;
class Vm;

// Runs the clip's handlers of `event`: its onClipEvent blocks, with the clip
// as target and `this`, then — from version 6 — its object's method for the
// event. The construct event (version 6 on) first gives the object the class
// Object.registerClass chose for the clip's symbol, and calls that
// constructor after the handlers.
void runClipEvent(Vm& vm, const std::shared_ptr<const void>& owner, Clip& clip, ClipEvent event);

// Whether the clip's object answers to `method`, itself or by its prototypes.
bool clipHasMethod(Vm& vm, Clip& clip, std::string_view method);

// The class registered for the symbol the clip shows, or null.
Object* registeredClassOf(Vm& vm, const Clip& clip);

} // namespace swf::avm1
