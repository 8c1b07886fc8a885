#pragma once
// One link of a scope chain: the object whose properties are variables there.

#include "swf/avm1/Heap.h"

namespace swf::avm1 {

class Object;

enum class ScopeKind : unsigned char {
    Global, // _global: the last link of every chain
    Target, // a timeline: where frame scripts keep their variables
    Local,  // a function call's locals
    With,   // the object of a with block
};

class Scope final : public GcCell {
  public:
    Scope(ScopeKind kind, Object* object, Scope* parent)
        : kind_(kind), object_(object), parent_(parent) {}

    ScopeKind kind() const { return kind_; }
    Object* object() const { return object_; }
    Scope* parent() const { return parent_; }

    void trace(Heap& heap) override;

  private:
    ScopeKind kind_;
    Object* object_;
    Scope* parent_;
};

} // namespace swf::avm1
