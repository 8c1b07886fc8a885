/*
 * Builds the script-visible Object class: the function and constructor scripts call, and the
 * methods every object inheriting from the shared object prototype can use. The natives take the
 * receiver as `self` and read their arguments through arg(), so most of them work out a result
 * from the object itself and keep nothing between calls. registerClass is the exception: it edits
 * the VM's table of registered classes and ignores its receiver. Bad input is answered with false
 * or a plain fallback value instead of an error.
 */
#include "swf/avm1/ArrayObject.h"
#include "swf/avm1/ButtonObject.h"
#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/TextFieldObject.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/Globals.h"
#include "swf/player/DisplayObject.h"

#include <optional>
#include <string>

namespace swf::avm1 {

namespace {

// Object(v) hands back v as an object; when v converts to none, the caller gets a fresh empty
// object instead of null.
Value objectCall(Vm& vm, Object*, std::span<const Value> args) {
    const Value v = arg(args, 0);
    if (Object* object = vm.toObject(v))
        return object;
    return vm.newObject();
}

Value objectConstruct(Vm& vm, Object* self, std::span<const Value> args) {
    const Value v = arg(args, 0);
    // Objects and primitives replace the new instance with their converted form. Anything else,
    // such as undefined or null, keeps `self`, the object made for `new`.
    if (v.isObject() || v.isString() || v.isNumber() || v.isBoolean())
        return vm.toObject(v);
    return self;
}

// Buttons and text fields read as their target path, as clips do.
std::optional<std::string> placedObjectPath(Object* self) {
    Clip* parent = nullptr;
    const DisplayObject* entry = nullptr;
    if (auto* button = dynamic_cast<ButtonObject*>(self)) {
        parent = button->parent();
        entry = button->entry();
    } else if (auto* field = dynamic_cast<TextFieldObject*>(self)) {
        parent = field->parent();
        entry = field->entry();
    }
    // Both stay null for an object of another kind, so this one test covers that case as well as a
    // field or button with no parent or entry. A parent path "a.b" and the name "ok" give
    // "a.b.ok".
    if (!parent || !entry)
        return std::nullopt;
    return dotPath(*parent) + "." + entry->placement.name;
}

Value toStringMethod(Vm&, Object* self, std::span<const Value>) {
    if (!self)
        return "[object Object]";
    if (self->kind() == ObjectKind::Function)
        return "[type Function]";
    if (Clip* clip = clipOf(Value(self)))
        return dotPath(*clip);
    if (const auto path = placedObjectPath(self))
        return *path;
    return "[object Object]";
}

Value valueOf(Vm&, Object* self, std::span<const Value>) {
    return self ? Value(self) : Value();
}

Value hasOwnProperty(Vm& vm, Object* self, std::span<const Value> args) {
    return self && self->hasOwn(vm.toString(arg(args, 0)));
}

Value isPrototypeOf(Vm&, Object* self, std::span<const Value> args) {
    Object* object = arg(args, 0).object();
    int depth = 0;
    // The walk starts at the argument's prototype, so an object is not found to be its own
    // prototype unless its chain loops. The limit of 256 links ends the walk on a cyclic chain.
    for (Object* p = object ? object->proto() : nullptr; p && depth < 256; p = p->proto(), ++depth)
        if (p == self)
            return true;
    return false;
}

Value propertyIsEnumerable(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return false;
    const std::string name = vm.toString(arg(args, 0));
    if (Property* property = self->findOwn(name))
        return property->enumerable();
    // A name the object answers to without a stored Property has no flags to read, so it counts as
    // enumerable.
    return self->hasOwn(name);
}

Value addProperty(Vm& vm, Object* self, std::span<const Value> args) {
    const std::string name = vm.toString(arg(args, 0));
    Object* getter = arg(args, 1).object();
    const Value setterValue = arg(args, 2);
    Object* setter = setterValue.object();
    if (!self || name.empty() || !getter || getter->kind() != ObjectKind::Function)
        return false;
    if (setter && setter->kind() != ObjectKind::Function)
        return false;
    // A missing, null or undefined setter is accepted and passed on as null. Any other value that
    // is not an object, such as a number, makes the call fail.
    if (!setter && !setterValue.isNull() && !setterValue.isUndefined())
        return false;
    self->defineAccessor(name, getter, setter);
    return true;
}

Value watch(Vm& vm, Object* self, std::span<const Value> args) {
    return self && self->watch(vm.toString(arg(args, 0)), arg(args, 1).object(), arg(args, 2));
}

Value unwatch(Vm& vm, Object* self, std::span<const Value> args) {
    return self && self->unwatch(vm.toString(arg(args, 0)));
}

Value registerClass(Vm& vm, Object*, std::span<const Value> args) {
    if (args.size() < 2)
        return false;
    const std::string name = vm.toString(args[0]);
    Object* constructor = args[1].object();
    // A second argument that is not an object removes the name's registration, and the call still
    // returns true.
    if (constructor)
        vm.registeredClasses()[name] = constructor;
    else
        vm.registeredClasses().erase(name);
    return true;
}

} // namespace

void installObjectClass(Vm& vm) {
    Object* prototype = vm.protos().object;
    NativeFunction* constructor = vm.defineClass("Object", prototype, objectCall, objectConstruct);
    vm.defineMethod(prototype, "toString", toStringMethod);
    vm.defineMethod(prototype, "toLocaleString", toStringMethod);
    vm.defineMethod(prototype, "valueOf", valueOf);
    vm.defineMethod(prototype, "hasOwnProperty", hasOwnProperty);
    vm.defineMethod(prototype, "isPrototypeOf", isPrototypeOf);
    vm.defineMethod(prototype, "isPropertyEnumerable", propertyIsEnumerable);
    vm.defineMethod(prototype, "addProperty", addProperty);
    vm.defineMethod(prototype, "watch", watch);
    vm.defineMethod(prototype, "unwatch", unwatch);
    // This one goes on the constructor, so scripts call it as Object.registerClass and instances
    // do not inherit it.
    vm.defineMethod(constructor, "registerClass", registerClass);
}

} // namespace swf::avm1
