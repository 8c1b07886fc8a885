#pragma once
// The object form of a string, number or boolean (new String("a"), and
// what a method call on a primitive works on).

#include "swf/avm1/Object.h"

namespace swf::avm1 {

class PrimitiveObject final : public Object {
  public:
    PrimitiveObject(Vm& vm, Object* proto, ObjectKind kind, Value value)
        : Object(vm, proto, kind), value_(std::move(value)) {}

    std::optional<Value> primitiveValue() const override { return value_; }
    void setPrimitiveValue(Value value) { value_ = std::move(value); }

    bool getComputed(std::string_view name, Value& out) override;

  private:
    Value value_;
};

} // namespace swf::avm1
