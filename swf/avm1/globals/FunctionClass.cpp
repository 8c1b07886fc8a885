/*
 * Gives scripts the Function class, whose call and apply methods run a function with a `this` of
 * the script's choosing. Both turn their first argument into an object, gather the arguments that
 * follow and hand them to Vm::call, with their own receiver as the function to run. They differ in
 * the source of the arguments: the rest of the list, or an array.
 */
#include "swf/avm1/ArrayObject.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/Globals.h"

namespace swf::avm1 {

namespace {

Value functionCall(Vm&, Object*, std::span<const Value>) {
    return {};
}

// f.call(thisObject, a, b, …)
Value callMethod(Vm& vm, Object* self, std::span<const Value> args) {
    Object* thisObject = vm.toObject(arg(args, 0));
    // subspan(1) on an empty span is undefined behaviour, so call() without arguments passes the
    // empty list on as it is.
    return vm.call(Value(self), thisObject, args.empty() ? args : args.subspan(1));
}

// f.apply(thisObject, [a, b, …])
Value applyMethod(Vm& vm, Object* self, std::span<const Value> args) {
    Object* thisObject = vm.toObject(arg(args, 0));
    std::vector<Value> list;
    if (Object* array = arg(args, 1).object()) {
        if (auto* dense = dynamic_cast<ArrayObject*>(array)) {
            list = dense->values();
        } else {
            // Any other object is read like an array, through `length` and the keys "0", "1" and
            // so on; a NaN length fails the loop test and gives no arguments.
            const double length = vm.toNumber(array->get("length"));
            for (double i = 0; i < length && i < Vm::kMaxArrayLength; ++i)
                list.push_back(array->get(std::to_string(static_cast<std::size_t>(i))));
        }
    }
    return vm.call(Value(self), thisObject, list);
}

} // namespace

void installFunctionClass(Vm& vm) {
    Object* prototype = vm.protos().function;
    vm.defineClass("Function", prototype, functionCall);
    vm.defineMethod(prototype, "call", callMethod);
    vm.defineMethod(prototype, "apply", applyMethod);
}

} // namespace swf::avm1
