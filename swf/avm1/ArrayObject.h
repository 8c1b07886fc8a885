#pragma once
// Arrays: elements by index with holes, and a `length` that follows them.

#include "swf/avm1/Object.h"

#include <optional>
#include <vector>

namespace swf::avm1 {

class ArrayObject final : public Object {
  public:
    ArrayObject(Vm& vm, Object* proto);

    std::size_t length() const { return elements_.size(); }
    // Sets the length; growing adds holes. Capped at Vm::kMaxArrayLength.
    void setLength(std::size_t length);
    Value at(std::size_t index) const;
    void put(std::size_t index, const Value& value);
    void push(const Value& value) { put(elements_.size(), value); }
    std::vector<Value> values() const;
    void assign(std::vector<Value> values);

    bool getComputed(std::string_view name, Value& out) override;
    bool setComputed(std::string_view name, const Value& value) override;
    void computedKeys(std::vector<std::string>& keys) override;
    bool removeComputed(std::string_view name) override; // leaves a hole
    void traceExtra(Heap& heap) override;

    // The index a property name stands for: canonical decimal integers only.
    static std::optional<std::size_t> indexOf(std::string_view name);

  private:
    std::vector<std::optional<Value>> elements_;
};

} // namespace swf::avm1
