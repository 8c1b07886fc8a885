#pragma once
// The Array methods work on any object: a real array, or one that has a
// `length` and properties named by index. This is that view of an object.

#include "swf/avm1/Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace swf::avm1 {

class Vm;
class Object;
class ArrayObject;

// One element: empty for a hole (an index with nothing behind it).
using Slot = std::optional<Value>;

class ArrayLike {
  public:
    // Reads the length once; a length past Vm::kMaxArrayLength aborts.
    ArrayLike(Vm& vm, Object& object);

    bool isArray() const { return array_ != nullptr; }
    Object& object() const { return object_; }
    std::size_t length() const { return length_; }

    // An element as a script reads it: a hole reads the prototype chain.
    Value get(std::size_t index) const;
    Slot slot(std::size_t index) const;
    std::vector<Slot> slots(std::size_t begin, std::size_t end) const;
    std::vector<Value> values(std::size_t begin, std::size_t end) const;

    void set(std::size_t index, const Value& value);
    void remove(std::size_t index);
    // Stores `slots` at 0.., and clears what lay past them up to the old
    // length. An array's length becomes slots.size(); other objects keep
    // their `length` property.
    void replaceAll(const std::vector<Slot>& slots);
    // The `length` of an array, or the `length` property of other objects.
    void setLength(std::size_t length);

  private:
    Object& object_;
    ArrayObject* array_;
    std::size_t length_;
};

std::string indexName(std::size_t index);

} // namespace swf::avm1
