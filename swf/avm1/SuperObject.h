#pragma once
// `super` inside a method: looks members up from the prototype above the
// one the method came from, and calls them with the method's own `this`.

#include "swf/avm1/Object.h"

#include <span>
#include <string_view>

namespace swf::avm1 {

class SuperObject final : public Object {
  public:
    // `superPrototype` is the prototype above the method's home object.
    SuperObject(Vm& vm, Object* self, Object* superPrototype);

    // super(args): the superclass constructor on `this`.
    Value construct(std::span<const Value> args);
    // super.name(args)
    Value callMethod(std::string_view name, std::span<const Value> args);

    bool getComputed(std::string_view name, Value& out) override;
    void traceExtra(Heap& heap) override;

  private:
    Object* self_;
    Object* superPrototype_;
};

} // namespace swf::avm1
