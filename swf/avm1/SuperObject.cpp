/*
 * Resolves `super(...)` and `super.name` by starting each lookup at superPrototype_ while self_
 * stays the `this` of the call. Script functions also receive the prototype they were found on, so
 * that a `super` inside them can continue from there. With no super prototype, calls and reads
 * give an empty Value.
 */
#include "swf/avm1/SuperObject.h"

#include "swf/avm1/Function.h"
#include "swf/avm1/Vm.h"

namespace swf::avm1 {

SuperObject::SuperObject(Vm& vm, Object* self, Object* superPrototype)
    : Object(vm, nullptr), self_(self), superPrototype_(superPrototype) {}

Value SuperObject::construct(std::span<const Value> args) {
    if (!superPrototype_)
        return {};
    // The constructor of the class above: Extends leaves it on the
    // subclass prototype, which is the super prototype's child.
    Object* home = nullptr;
    // With self_ -> C.prototype -> B.prototype and B.prototype as superPrototype_, this stops at
    // C.prototype. Starting at self_'s own prototype would pick the wrong level when deeper
    // subclasses exist.
    for (Object* o = self_ ? self_->proto() : nullptr; o; o = o->proto()) {
        if (o->proto() == superPrototype_) {
            home = o;
            break;
        }
    }
    Value constructor = home ? home->get("__constructor__") : Value();
    if (!constructor.isObject())
        constructor = superPrototype_->get("constructor");
    if (auto* script = dynamic_cast<ScriptFunction*>(constructor.object()))
        return script->callWithSuper(self_, args, superPrototype_);
    if (auto* function = dynamic_cast<FunctionObject*>(constructor.object()))
        return function->constructOn(self_, args);
    return {};
}

Value SuperObject::callMethod(std::string_view name, std::span<const Value> args) {
    if (!superPrototype_)
        return {};
    Object* holder = nullptr;
    // The method may be inherited from further up; passing superPrototype_ instead of its holder
    // could make a nested `super` find the same method again.
    const Value method = superPrototype_->getWithHolder(name, holder);
    if (auto* script = dynamic_cast<ScriptFunction*>(method.object()))
        return script->callWithSuper(self_, args, holder ? holder : superPrototype_);
    return vm_.call(method, self_, args);
}

bool SuperObject::getComputed(std::string_view name, Value& out) {
    out = superPrototype_ ? superPrototype_->get(name) : Value();
    return true;
}

void SuperObject::traceExtra(Heap& heap) {
    heap.mark(self_);
    heap.mark(superPrototype_);
}

} // namespace swf::avm1
