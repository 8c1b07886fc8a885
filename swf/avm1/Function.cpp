/*
 * Implements calls and `new` for native and script functions. Constructing allocates an instance
 * from the function's `prototype`, tags it with its constructor, runs the function on it and picks
 * which object to hand back. Native functions go through stored function pointers, while script
 * functions pass their code to the Interpreter. Scopes and script functions also mark the heap
 * cells they keep alive.
 */
#include "swf/avm1/Function.h"

#include "swf/avm1/Interpreter.h"
#include "swf/avm1/Scope.h"
#include "swf/avm1/Vm.h"

namespace swf::avm1 {

void Scope::trace(Heap& heap) {
    heap.mark(object_);
    heap.mark(parent_);
}

Object* FunctionObject::allocateInstance(Object* prototype) {
    return vm_.heap().make<Object>(vm_, prototype);
}

namespace {

// What `new` leaves on every instance, as the player does.
void tagInstance(Vm& vm, Object* instance, FunctionObject* constructor) {
    instance->define("__constructor__", Value(constructor), flag::kDontEnum);
    if (vm.swfVersion() < 7)
        instance->define("constructor", Value(constructor), flag::kDontEnum);
}

// Null when `prototype` holds no object; the instance then starts with a null prototype.
Object* prototypeOf(FunctionObject* function) {
    return function->get("prototype").object();
}

} // namespace

Value FunctionObject::construct(std::span<const Value> args) {
    Object* instance = allocateInstance(prototypeOf(this));
    tagInstance(vm_, instance, this);
    const Value result = constructOn(instance, args);
    // A primitive result is dropped: a constructor that returns 5 still yields the instance.
    return result.isObject() ? result : Value(instance);
}

Value NativeFunction::call(Object* thisObject, std::span<const Value> args) {
    return call_ ? call_(vm_, thisObject, args) : Value();
}

Value NativeFunction::construct(std::span<const Value> args) {
    Object* instance = allocateInstance(prototypeOf(this));
    tagInstance(vm_, instance, this);
    const Value result = constructOn(instance, args);
    // Natives that build their own object (e.g. Array(…) with a factory
    // missing) return it; the rest fill `instance`.
    return result.isObject() ? result : Value(instance);
}

Value NativeFunction::constructOn(Object* self, std::span<const Value> args) {
    if (construct_)
        return construct_(vm_, self, args);
    // Without a constructor callback, the plain call runs with the new instance as `this`.
    return call(self, args);
}

Object* NativeFunction::allocateInstance(Object* prototype) {
    if (allocate_)
        return allocate_(vm_, prototype);
    return FunctionObject::allocateInstance(prototype);
}

Value ScriptFunction::call(Object* thisObject, std::span<const Value> args) {
    return Interpreter::callFunction(vm_, *this, thisObject, args,
                                     thisObject ? thisObject->proto() : nullptr);
}

Value ScriptFunction::callWithSuper(Object* thisObject, std::span<const Value> args,
                                    Object* superObject) {
    return Interpreter::callFunction(vm_, *this, thisObject, args, superObject);
}

void ScriptFunction::traceExtra(Heap& heap) {
    // The clip is held weakly and is no heap cell; an unmarked scope would be swept while the
    // function still needs it.
    heap.mark(scope_);
}

} // namespace swf::avm1
