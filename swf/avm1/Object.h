#pragma once
// Script objects: properties in insertion order, a prototype chain, property
// flags, getter/setter pairs (addProperty) and watchers. Subclasses add
// properties computed on the fly (arrays, movie clips) through the hooks.

#include "swf/avm1/Heap.h"
#include "swf/avm1/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace swf::avm1 {

class Vm;
class FunctionObject;

namespace flag {
// Bits as ASSetPropFlags takes them.
inline constexpr std::uint32_t kDontEnum = 1;
inline constexpr std::uint32_t kDontDelete = 2;
inline constexpr std::uint32_t kReadOnly = 4;
} // namespace flag

struct Property {
    std::string name;
    Value value;
    Object* getter = nullptr; // addProperty: both set, or neither
    Object* setter = nullptr;
    std::uint32_t flags = 0;

    bool enumerable() const { return (flags & flag::kDontEnum) == 0; }
    bool isAccessor() const { return getter != nullptr; }
};

// What kind of built-in an object is; decides typeof and a few conversions.
enum class ObjectKind : std::uint8_t {
    Plain,
    Function,
    Array,
    String,
    Number,
    Boolean,
    Date,
    MovieClip,
    Error,
    Other,
};

class Object : public GcCell {
  public:
    Object(Vm& vm, Object* proto, ObjectKind kind = ObjectKind::Plain);
    ~Object() override;

    Vm& vm() const { return vm_; }
    ObjectKind kind() const { return kind_; }
    Object* proto() const { return proto_; }
    void setProto(Object* proto) { proto_ = proto; }

    // Full lookups as scripts see them: own properties, the object's computed
    // properties, then the prototype chain. Getters run with this object.
    Value get(std::string_view name);
    // get(), also telling which object of the chain held the name.
    Value getWithHolder(std::string_view name, Object*& holder);
    void set(std::string_view name, const Value& value);
    bool has(std::string_view name);
    bool hasOwn(std::string_view name);
    // Deletes an own property; false when there is none or it may not go.
    bool remove(std::string_view name);

    // Creates or replaces an own data property, ignoring read-only.
    void define(std::string_view name, const Value& value, std::uint32_t flags = 0);
    // addProperty: a getter and an optional setter.
    void defineAccessor(std::string_view name, Object* getter, Object* setter,
                        std::uint32_t flags = 0);
    // ASSetPropFlags on one own property; false when there is none.
    bool changeFlags(std::string_view name, std::uint32_t set, std::uint32_t clear);

    bool watch(std::string_view name, Object* callback, const Value& userData);
    bool unwatch(std::string_view name);

    // Names a for..in loop visits, in the order Enumerate pushes them:
    // inherited names not shadowed, then own names, oldest first.
    std::vector<std::string> enumerableKeys();
    // Own properties, oldest first (flags included).
    std::vector<std::string> ownKeys(bool includeHidden);

    Property* findOwn(std::string_view name);

    void trace(Heap& heap) override;

    // The hooks of computed properties. getComputed/setComputed return
    // whether they handled the name.
    virtual bool getComputed(std::string_view name, Value& out);
    virtual bool setComputed(std::string_view name, const Value& value);
    virtual void computedKeys(std::vector<std::string>& keys);
    // delete of a computed property; false when there is none to delete.
    virtual bool removeComputed(std::string_view name);
    virtual void traceExtra(Heap& heap);

    // The primitive value of a wrapper (String, Number, Boolean, Date).
    virtual std::optional<Value> primitiveValue() const { return std::nullopt; }

  protected:
    Vm& vm_;

  private:
    struct Watcher {
        std::string name;
        Object* callback = nullptr;
        Value userData;
    };

    std::size_t indexOf(std::string_view name) const;
    void rebuildIndex();
    void assignOwn(Property& property, std::string_view name, const Value& value);
    bool callInheritedSetter(std::string_view name, const Value& value);

    ObjectKind kind_;
    Object* proto_;
    std::vector<Property> properties_;
    std::unordered_map<std::string, std::size_t> index_; // folded name -> slot; large maps only
    std::vector<Watcher> watchers_;
};

} // namespace swf::avm1
