#pragma once
// Runs action bytes: frame scripts, event handlers and script functions.

#include "swf/avm1/Value.h"

#include <cstdint>
#include <memory>
#include <span>

namespace swf {
class Clip;
}

namespace swf::avm1 {

class Vm;
class Object;
class ScriptFunction;

class Interpreter {
  public:
    // A top-level block of `clip`: its variables live on the clip's object.
    // Script errors propagate (ScriptThrow, ScriptAbort).
    static void runBlock(Vm& vm, std::span<const std::uint8_t> code, Clip& clip,
                         const std::shared_ptr<const void>& owner);

    // Calls a script function. `homeObject` is the prototype the function
    // was found on, from which `super` looks further up.
    static Value callFunction(Vm& vm, ScriptFunction& function, Object* thisObject,
                              std::span<const Value> args, Object* homeObject);
};

} // namespace swf::avm1
