/*
 * Gives the Array methods one way to read and write both real arrays and plain objects with a
 * `length`. The constructor decides which kind it has and reads the length once; later writes do
 * not refresh that number. Elements are read and written as properties named by index, while bulk
 * changes take a copy as slots and put it back with replaceAll.
 */
#include "swf/avm1/globals/ArrayLike.h"

#include "swf/avm1/ArrayObject.h"
#include "swf/avm1/Vm.h"

namespace swf::avm1 {

std::string indexName(std::size_t index) {
    return std::to_string(index);
}

ArrayLike::ArrayLike(Vm& vm, Object& object)
    : object_(object), array_(dynamic_cast<ArrayObject*>(&object)) {
    if (array_) {
        length_ = array_->length();
        return;
    }
    // The conversion may run a script. A negative length counts as empty.
    const std::int32_t length = vm.toInt32(object.get("length"));
    length_ = length < 0 ? 0 : static_cast<std::size_t>(length);
    if (length_ > Vm::kMaxArrayLength)
        throw ScriptAbort{"an object used as an array is too long"};
}

Value ArrayLike::get(std::size_t index) const {
    return object_.get(indexName(index));
}

Slot ArrayLike::slot(std::size_t index) const {
    const std::string name = indexName(index);
    // The has() test separates a hole from an element that holds undefined, which get() alone
    // could not tell apart.
    if (!object_.has(name))
        return std::nullopt;
    return object_.get(name);
}

std::vector<Slot> ArrayLike::slots(std::size_t begin, std::size_t end) const {
    std::vector<Slot> out;
    for (std::size_t i = begin; i < end; ++i)
        out.push_back(slot(i));
    return out;
}

std::vector<Value> ArrayLike::values(std::size_t begin, std::size_t end) const {
    std::vector<Value> out;
    for (std::size_t i = begin; i < end; ++i)
        out.push_back(get(i));
    return out;
}

void ArrayLike::set(std::size_t index, const Value& value) {
    object_.set(indexName(index), value);
}

void ArrayLike::remove(std::size_t index) {
    if (!array_) {
        object_.remove(indexName(index));
        return;
    }
    // An array has no single-element delete: rebuild it with the hole.
    if (index >= array_->length())
        return;
    std::vector<Slot> all = slots(0, array_->length());
    all[index].reset();
    replaceAll(all);
}

void ArrayLike::replaceAll(const std::vector<Slot>& slots) {
    if (slots.size() > Vm::kMaxArrayLength)
        throw ScriptAbort{"an array grew too large"};
    if (array_) {
        // Emptying first turns every index into a hole; then the present
        // elements go back.
        array_->setLength(0);
        array_->setLength(slots.size());
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i])
                array_->put(i, *slots[i]);
        return;
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i])
            set(i, *slots[i]);
        else
            object_.remove(indexName(i));
    }
    // Only needed when the list shrank: with an old length of 4 and three slots, index 3 is
    // removed. The bound is the length read at construction.
    for (std::size_t i = slots.size(); i < length_; ++i)
        object_.remove(indexName(i));
}

void ArrayLike::setLength(std::size_t length) {
    if (array_)
        array_->setLength(length);
    else
        object_.set("length", static_cast<double>(length));
}

} // namespace swf::avm1
