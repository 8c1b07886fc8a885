// Boolean, Number and String as constructors and conversion functions.

#include "swf/avm1/PrimitiveObject.h"
#include "swf/avm1/StringUtil.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/Globals.h"

#include <cmath>
#include <limits>

namespace swf::avm1 {

// The length of a String wrapper is worked out at each read, not stored as a property. The
// isString test matters because a wrapper holds undefined between allocate and its constructor.
bool PrimitiveObject::getComputed(std::string_view name, Value& out) {
    if (kind() == ObjectKind::String && value_.isString() && vm_.namesEqual(name, "length")) {
        out = static_cast<double>(utf8Length(value_.string(), vm_.swfVersion()));
        return true;
    }
    return false;
}

namespace {

// Instantiated once per class, so the object has its kind before the constructor runs; the value
// is undefined until setWrapped replaces it.
template <ObjectKind kind> Object* allocate(Vm& vm, Object* prototype) {
    return vm.heap().make<PrimitiveObject>(vm, prototype, kind, Value());
}

// A constructor may be run on an object that is no wrapper; the value is then dropped and self
// stays as it was.
void setWrapped(Object* self, Value value) {
    if (auto* wrapper = dynamic_cast<PrimitiveObject*>(self))
        wrapper->setPrimitiveValue(std::move(value));
}

Value booleanCall(Vm& vm, Object*, std::span<const Value> args) {
    return vm.toBoolean(arg(args, 0));
}
Value booleanConstruct(Vm& vm, Object* self, std::span<const Value> args) {
    setWrapped(self, vm.toBoolean(arg(args, 0)));
    return self;
}

Value numberCall(Vm& vm, Object*, std::span<const Value> args) {
    // Number() is 0, but Number(undefined) goes through toNumber, so the test is on the argument
    // count and not on the value.
    return args.empty() ? 0.0 : vm.toNumber(args[0]);
}
Value numberConstruct(Vm& vm, Object* self, std::span<const Value> args) {
    setWrapped(self, args.empty() ? 0.0 : vm.toNumber(args[0]));
    return self;
}

Value stringCall(Vm& vm, Object*, std::span<const Value> args) {
    // As with Number, only a missing argument gives the empty string; an explicit undefined is
    // converted by toString.
    return args.empty() ? std::string() : vm.toString(args[0]);
}
Value stringConstruct(Vm& vm, Object* self, std::span<const Value> args) {
    setWrapped(self, args.empty() ? std::string() : vm.toString(args[0]));
    return self;
}

// valueOf: the wrapped value (the object itself when it wraps nothing).
Value wrappedValue(Vm&, Object* self, std::span<const Value>) {
    if (!self)
        return {};
    // primitiveValue is empty for an object that wraps nothing, which is different from wrapping
    // undefined.
    if (auto value = self->primitiveValue())
        return *value;
    return self;
}

// The kind is not checked: whatever primitive self wraps is converted, and an object wrapping none
// gives undefined.
Value booleanToString(Vm& vm, Object* self, std::span<const Value>) {
    const auto value = self ? self->primitiveValue() : std::nullopt;
    return value ? vm.toString(*value) : Value();
}

Value numberToString(Vm& vm, Object* self, std::span<const Value> args) {
    const auto value = self ? self->primitiveValue() : std::nullopt;
    if (!value || !value->isNumber())
        return Value();
    // The radix is truncated, not wrapped: 2^32 + 2 is no radix at all.
    const double radix = args.empty() ? 10 : std::trunc(vm.toNumber(args[0]));
    // NaN fails both comparisons, so it falls back to 10 just as 1 or 37 does, and 2.9 has already
    // become 2. The cast to int below therefore only sees values from 2 to 36.
    const bool usable = radix >= 2 && radix <= 36;
    return numberToRadixString(value->number(), usable ? static_cast<int>(radix) : 10);
}

// Returns the wrapped value as it stands, without converting it to a string.
Value stringToString(Vm&, Object* self, std::span<const Value>) {
    const auto value = self ? self->primitiveValue() : std::nullopt;
    return value ? *value : Value();
}

} // namespace

void installWrapperClasses(Vm& vm) {
    Prototypes& protos = vm.protos();
    vm.defineClass("Boolean", protos.boolean, booleanCall, booleanConstruct,
                   allocate<ObjectKind::Boolean>);
    vm.defineMethod(protos.boolean, "valueOf", wrappedValue);
    vm.defineMethod(protos.boolean, "toString", booleanToString);

    NativeFunction* number = vm.defineClass("Number", protos.number, numberCall, numberConstruct,
                                            allocate<ObjectKind::Number>);
    vm.defineMethod(protos.number, "valueOf", wrappedValue);
    vm.defineMethod(protos.number, "toString", numberToString);
    // Scripts can neither overwrite, delete nor enumerate the numeric constants.
    const std::uint32_t constant = flag::kDontEnum | flag::kDontDelete | flag::kReadOnly;
    number->define("MAX_VALUE", std::numeric_limits<double>::max(), constant);
    // The smallest positive double, about 4.9e-324; numeric_limits::min() would give the smallest
    // normal one, about 2.2e-308.
    number->define("MIN_VALUE", std::numeric_limits<double>::denorm_min(), constant);
    number->define("NaN", std::numeric_limits<double>::quiet_NaN(), constant);
    number->define("POSITIVE_INFINITY", std::numeric_limits<double>::infinity(), constant);
    number->define("NEGATIVE_INFINITY", -std::numeric_limits<double>::infinity(), constant);

    vm.defineClass("String", protos.string, stringCall, stringConstruct,
                   allocate<ObjectKind::String>);
    vm.defineMethod(protos.string, "valueOf", wrappedValue);
    vm.defineMethod(protos.string, "toString", stringToString);
}

} // namespace swf::avm1
