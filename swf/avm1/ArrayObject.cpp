/*
 * Keeps a script array as a vector of optionals in which an empty optional is a hole. Script
 * access by property name comes in through the computed overrides, which use indexOf to tell an
 * index from an ordinary name, while native code calls at, put, values and assign directly. Single
 * writes past the end grow the vector through setLength, where the size cap and the memory charge
 * are applied.
 */
#include "swf/avm1/ArrayObject.h"

#include "swf/avm1/Vm.h"

#include <cmath>

namespace swf::avm1 {

ArrayObject::ArrayObject(Vm& vm, Object* proto) : Object(vm, proto, ObjectKind::Array) {}

void ArrayObject::setLength(std::size_t length) {
    // Checked before the charge and the resize, so an oversized request leaves the elements as
    // they were. Only growth is charged.
    if (length > Vm::kMaxArrayLength)
        throw ScriptAbort{"an array grew too large"};
    if (length > elements_.size())
        chargeMemory((length - elements_.size()) * sizeof(elements_[0]));
    elements_.resize(length);
}

Value ArrayObject::at(std::size_t index) const {
    if (index >= elements_.size() || !elements_[index])
        return {};
    return *elements_[index];
}

void ArrayObject::put(std::size_t index, const Value& value) {
    // Writing past the end leaves holes between: put(5) on an array of length 2 makes the length
    // 6, with 2 to 4 empty.
    if (index >= elements_.size())
        setLength(index + 1);
    elements_[index] = value;
}

std::vector<Value> ArrayObject::values() const {
    std::vector<Value> out;
    out.reserve(elements_.size());
    for (const auto& element : elements_)
        out.push_back(element ? *element : Value());
    return out;
}

// Replaces the whole contents. Each slot receives a value, so holes that values() turned into
// default Values do not become holes again.
void ArrayObject::assign(std::vector<Value> values) {
    if (values.size() > Vm::kMaxArrayLength)
        throw ScriptAbort{"an array grew too large"};
    elements_.assign(values.size(), std::nullopt);
    for (std::size_t i = 0; i < values.size(); ++i)
        elements_[i] = std::move(values[i]);
}

std::optional<std::size_t> ArrayObject::indexOf(std::string_view name) {
    // Refusing a leading zero leaves "07" an ordinary property name, while "0" itself is an index.
    // The length limit bounds the sum built below.
    if (name.empty() || name.size() > 10 || (name.size() > 1 && name.front() == '0'))
        return std::nullopt;
    std::size_t index = 0;
    for (char c : name) {
        if (c < '0' || c > '9')
            return std::nullopt;
        index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    return index;
}

bool ArrayObject::getComputed(std::string_view name, Value& out) {
    if (vm_.namesEqual(name, "length")) {
        out = static_cast<double>(elements_.size());
        return true;
    }
    // A hole counts as not found here, whereas at() answers it with a default Value.
    if (const auto index = indexOf(name); index && *index < elements_.size() && elements_[*index]) {
        out = *elements_[*index];
        return true;
    }
    return false;
}

bool ArrayObject::setComputed(std::string_view name, const Value& value) {
    if (vm_.namesEqual(name, "length")) {
        const double n = vm_.toNumber(value);
        // Compared as a double, so the cast below only sees values in range. NaN and negative
        // numbers fail both tests: the length stays, yet the name is reported as handled. A length
        // of 2.7 becomes 2.
        if (n > static_cast<double>(Vm::kMaxArrayLength))
            throw ScriptAbort{"an array grew too large"};
        if (n >= 0)
            setLength(static_cast<std::size_t>(n));
        return true;
    }
    if (const auto index = indexOf(name)) {
        put(*index, value);
        return true;
    }
    return false;
}

bool ArrayObject::removeComputed(std::string_view name) {
    const auto index = indexOf(name);
    if (!index || *index >= elements_.size() || !elements_[*index])
        return false;
    // Empties the slot without moving later elements, so the length does not change.
    elements_[*index].reset();
    return true;
}

// Lists indices in ascending order and leaves out holes; "length" is not added.
void ArrayObject::computedKeys(std::vector<std::string>& keys) {
    for (std::size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i])
            keys.push_back(std::to_string(i));
}

// Marks the objects the elements refer to, so that one reachable only through this array survives
// a collection.
void ArrayObject::traceExtra(Heap& heap) {
    for (const auto& element : elements_)
        if (element)
            heap.mark(element->object());
}

} // namespace swf::avm1
