// Error: `new Error(message)`; the prototype's name and message are
// "Error", and toString gives the message. The machine's own errors
// (Vm::makeError) are made through the global Error, so scripts that replace
// it see theirs. AsSetupError is the player's leftover helper for naming
// error classes.

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/Globals.h"

#include <string>

namespace swf::avm1 {

namespace {

// The message is kept as given, object or not; undefined leaves the
// prototype's.
Value construct(Vm&, Object* self, std::span<const Value> args) {
    if (self && !args.empty() && !args[0].isUndefined())
        self->set("message", args[0]);
    return self;
}

// Error(…) without `new` makes nothing.
Value call(Vm&, Object*, std::span<const Value>) {
    return {};
}

Value toString(Vm&, Object* self, std::span<const Value>) {
    return self ? self->get("message") : Value();
}

// AsSetupError("A,B"): splits the names through their own split, makes an
// Error for each through the current global Error and names it; keeps none.
Value setupErrors(Vm& vm, Object*, std::span<const Value> args) {
    Object* names = vm.toObject(arg(args, 0));
    const Value comma[] = {Value(",")};
    Object* list = names ? vm.toObject(vm.callMethod(names, "split", comma)) : nullptr;
    if (!list)
        return {};
    // The length is read again on every step, as a loop in a script would.
    for (std::size_t i = 0; i < Vm::kMaxArrayLength; ++i) {
        const Value more = vm.lessThan(Value(static_cast<double>(i)), list->get("length"));
        if (!more.isBoolean() || !more.boolean())
            break;
        const Value name = list->get(std::to_string(i));
        if (Object* error = vm.construct(vm.global()->get("Error"), {}).object()) {
            error->set("name", name);
            error->set("message", name);
        }
    }
    return {};
}

} // namespace

void installErrorClass(Vm& vm) {
    Object* prototype = vm.protos().error;
    vm.defineClass("Error", prototype, call, construct);
    // Plain properties, message first: for..in shows them in this order.
    prototype->set("message", Value("Error"));
    prototype->set("name", Value("Error"));
    prototype->set("toString", Value(vm.newNative(toString)));
    vm.defineMethod(vm.global(), "AsSetupError", setupErrors);
}

} // namespace swf::avm1
