#pragma once
// Callable objects: functions of the player (native) and of scripts.

#include "swf/avm1/Object.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace swf {
class Clip;
}

namespace swf::avm1 {

class Scope;

class FunctionObject : public Object {
  public:
    FunctionObject(Vm& vm, Object* proto) : Object(vm, proto, ObjectKind::Function) {}

    // `thisObject` may be null (undefined this).
    virtual Value call(Object* thisObject, std::span<const Value> args) = 0;
    // `new F(args)`: a fresh object whose prototype is F.prototype.
    virtual Value construct(std::span<const Value> args);
    // Runs the function as the constructor of an existing object (super()).
    virtual Value constructOn(Object* self, std::span<const Value> args) {
        return call(self, args);
    }

  protected:
    // The object `new` starts from; natives that need a special kind override.
    virtual Object* allocateInstance(Object* prototype);
};

using NativeCall = Value (*)(Vm& vm, Object* thisObject, std::span<const Value> args);
using NativeAllocate = Object* (*)(Vm& vm, Object* prototype);

class NativeFunction final : public FunctionObject {
  public:
    // `asConstructor` runs for `new` (and super()), `call` for a plain call;
    // `allocate` makes the instance `new` starts from.
    NativeFunction(Vm& vm, Object* proto, NativeCall onCall, NativeCall asConstructor = nullptr,
                   NativeAllocate allocate = nullptr)
        : FunctionObject(vm, proto), call_(onCall), construct_(asConstructor), allocate_(allocate) {
    }

    Value call(Object* thisObject, std::span<const Value> args) override;
    Value construct(std::span<const Value> args) override;
    Value constructOn(Object* self, std::span<const Value> args) override;

  protected:
    Object* allocateInstance(Object* prototype) override;

  private:
    NativeCall call_;
    NativeCall construct_;
    NativeAllocate allocate_;
};

// A parameter of DefineFunction2: kept in a register (1..255) or by name (0).
struct Parameter {
    std::string name;
    std::uint8_t reg = 0;
};

namespace preload {
// DefineFunction2 flags, low byte then high byte.
inline constexpr std::uint16_t kThis = 0x0001;
inline constexpr std::uint16_t kSuppressThis = 0x0002;
inline constexpr std::uint16_t kArguments = 0x0004;
inline constexpr std::uint16_t kSuppressArguments = 0x0008;
inline constexpr std::uint16_t kSuper = 0x0010;
inline constexpr std::uint16_t kSuppressSuper = 0x0020;
inline constexpr std::uint16_t kRoot = 0x0040;
inline constexpr std::uint16_t kParent = 0x0080;
inline constexpr std::uint16_t kGlobal = 0x0100;
} // namespace preload

// Everything a script function needs to run again later.
struct FunctionCode {
    std::string name;
    std::vector<Parameter> params;
    std::span<const std::uint8_t> body;
    std::shared_ptr<const void> owner; // keeps `body` alive
    std::shared_ptr<const std::vector<std::string>> constants;
    std::uint16_t flags = 0;
    std::uint8_t registerCount = 0;
    bool isFunction2 = false;
    int swfVersion = 0;
};

class ScriptFunction final : public FunctionObject {
  public:
    ScriptFunction(Vm& vm, Object* proto, FunctionCode code, Scope* scope,
                   std::weak_ptr<Clip> baseClip)
        : FunctionObject(vm, proto), code_(std::move(code)), scope_(scope),
          baseClip_(std::move(baseClip)) {}

    Value call(Object* thisObject, std::span<const Value> args) override;
    // super() and `new` run with their own this; the function's home object
    // (for super lookups) is its `prototype`'s __proto__ at call time.
    Value callWithSuper(Object* thisObject, std::span<const Value> args, Object* superObject);

    const FunctionCode& code() const { return code_; }
    Scope* scope() const { return scope_; }
    const std::weak_ptr<Clip>& baseClip() const { return baseClip_; }

    void traceExtra(Heap& heap) override;

  private:
    FunctionCode code_;
    Scope* scope_;
    std::weak_ptr<Clip> baseClip_;
};

} // namespace swf::avm1
