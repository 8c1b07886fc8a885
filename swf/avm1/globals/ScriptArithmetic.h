#pragma once
// The operators of the script language for built-ins written as the player
// writes them in script: `+` joins text when either side is a string, the
// rest read numbers, and comparisons follow Less2's undefined-on-NaN rule.

#include "swf/avm1/Vm.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace swf::avm1::ops {

// a + b (Add2).
inline Value plus(Vm& vm, const Value& a, const Value& b) {
    const Value left = vm.toPrimitive(a);
    const Value right = vm.toPrimitive(b);
    if (left.isString() || right.isString())
        return Value(vm.toString(left) + vm.toString(right));
    return Value(vm.toNumber(left) + vm.toNumber(right));
}

inline double minus(Vm& vm, const Value& a, const Value& b) {
    return vm.toNumber(a) - vm.toNumber(b);
}

inline double times(Vm& vm, const Value& a, const Value& b) {
    return vm.toNumber(a) * vm.toNumber(b);
}

inline double over(Vm& vm, const Value& a, const Value& b) {
    return vm.toNumber(a) / vm.toNumber(b);
}

// a < b and a > b: false when either side is NaN.
inline bool less(Vm& vm, const Value& a, const Value& b) {
    return vm.toBoolean(vm.lessThan(a, b));
}
inline bool greater(Vm& vm, const Value& a, const Value& b) {
    return less(vm, b, a);
}
// a >= b and a <= b are the negated comparisons, so NaN passes them.
inline bool notLess(Vm& vm, const Value& a, const Value& b) {
    return !less(vm, a, b);
}
inline bool notGreater(Vm& vm, const Value& a, const Value& b) {
    return !less(vm, b, a);
}

// "(label=value, …)", the way the geometry classes print themselves.
inline std::string
describeFields(Vm& vm, Object* self,
               std::initializer_list<std::pair<const char*, const char*>> labelsAndNames) {
    std::string out = "(";
    for (const auto& [label, name] : labelsAndNames) {
        if (out.size() > 1)
            out += ", ";
        out.append(label).append("=").append(vm.toString(self->get(name)));
    }
    return out + ")";
}

} // namespace swf::avm1::ops
