// Error: `new Error(message)`; the prototype's name and message are
// "Error", and toString gives the message. The machine's own errors
// (Vm::makeError) are made through the global Error, so scripts that replace
// it see theirs.

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Globals.h"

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

} // namespace

void installErrorClass(Vm& vm) {
    Object* prototype = vm.protos().error;
    vm.defineClass("Error", prototype, call, construct);
    // Plain properties, message first: for..in shows them in this order.
    prototype->set("message", Value("Error"));
    prototype->set("name", Value("Error"));
    prototype->set("toString", Value(vm.newNative(toString)));
}

} // namespace swf::avm1
