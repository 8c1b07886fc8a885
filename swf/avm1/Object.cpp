/*
 * Keeps an object's script properties in a vector in insertion order and adds a hash index of
 * folded names once it holds 12. Reads try the stored property, then the computed one, then the
 * next prototype. Writes go through a watcher, the computed hook, the stored property and an
 * inherited setter before a new property is defined. Additions go through define() and deletions
 * through remove(), and both keep the index in step with the vector. Getters, setters and watchers
 * run script that may change the object, so no property pointer is used after such a call.
 */
#include "swf/avm1/Object.h"

#include "swf/avm1/Function.h"
#include "swf/avm1/Vm.h"

#include <algorithm>
#include <unordered_set>

namespace swf::avm1 {

namespace {

// Small maps are scanned; past this many properties a hash index is kept.
constexpr std::size_t kIndexThreshold = 12;
// A new property is charged to the running script's memory allowance for its
// slot, its name and its share of the index (node, folded name, bucket).
constexpr std::size_t kIndexEntryBytes = 64;
constexpr std::string_view kProto = "__proto__";
// A getter chain that keeps calling itself ends here.
constexpr int kMaxPrototypeDepth = 256;

} // namespace

Object::Object(Vm& vm, Object* proto, ObjectKind kind) : vm_(vm), kind_(kind), proto_(proto) {}

Object::~Object() = default;

// Absence is reported as properties_.size(), so callers compare against it before using the slot.
// The index and the scan must agree on which names are equal, or a lookup could change its answer
// when the map reaches the threshold.
std::size_t Object::indexOf(std::string_view name) const {
    if (!index_.empty()) {
        const auto it = index_.find(vm_.foldName(name));
        return it == index_.end() ? properties_.size() : it->second;
    }
    for (std::size_t i = 0; i < properties_.size(); ++i)
        if (vm_.namesEqual(properties_[i].name, name))
            return i;
    return properties_.size();
}

// An empty index is what tells indexOf() to scan, so a map below the threshold must leave here
// with the index cleared.
void Object::rebuildIndex() {
    index_.clear();
    if (properties_.size() < kIndexThreshold)
        return;
    for (std::size_t i = 0; i < properties_.size(); ++i)
        index_.emplace(vm_.foldName(properties_[i].name), i);
}

Property* Object::findOwn(std::string_view name) {
    const std::size_t i = indexOf(name);
    return i < properties_.size() ? &properties_[i] : nullptr;
}

Value Object::get(std::string_view name) {
    Object* holder = nullptr;
    return getWithHolder(name, holder);
}

// The holder is set before each object is searched, so on a hit it already names the right one,
// and it is null when the whole chain misses. The __proto__ answer leaves it as the caller set it.
Value Object::getWithHolder(std::string_view name, Object*& holder) {
    if (vm_.namesEqual(name, kProto))
        return proto_ ? Value(proto_) : Value();
    Object* object = this;
    // Scripts can assign __proto__ freely, so a chain may loop. With a.__proto__ = a, a missing
    // name is looked up 256 times and then reads as undefined.
    for (int depth = 0; object && depth < kMaxPrototypeDepth; ++depth) {
        holder = object;
        if (Property* property = object->findOwn(name)) {
            if (!property->isAccessor())
                return property->value;
            // The getter gets the object the read started from, not the prototype that holds the
            // accessor, so one inherited getter serves many instances.
            return vm_.call(Value(property->getter), this, {});
        }
        Value computed;
        if (object->getComputed(name, computed))
            return computed;
        object = object->proto_;
    }
    holder = nullptr;
    return {};
}

// True means the assignment is finished, even when the accessor has no setter and the value is
// dropped. A data property ends the walk with false, so set() creates an own property that shadows
// it.
bool Object::callInheritedSetter(std::string_view name, const Value& value) {
    Object* object = proto_;
    for (int depth = 0; object && depth < kMaxPrototypeDepth; ++depth) {
        if (Property* property = object->findOwn(name)) {
            if (!property->isAccessor())
                return false;
            if (property->setter) {
                const Value args[] = {value};
                vm_.call(Value(property->setter), this, args);
            }
            return true;
        }
        object = object->proto_;
    }
    return false;
}

// Writes to a getter without a setter and to a read-only property are silently ignored. A setter
// may add or delete properties and so move the vector, which is why the reference is not touched
// after the call.
void Object::assignOwn(Property& property, std::string_view name, const Value& value) {
    if (property.isAccessor()) {
        if (property.setter) {
            const Value args[] = {value};
            vm_.call(Value(property.setter), this, args);
        }
        return;
    }
    if (property.flags & flag::kReadOnly)
        return;
    (void)name;
    property.value = value;
}

void Object::set(std::string_view name, const Value& value) {
    if (vm_.namesEqual(name, kProto)) {
        proto_ = value.object();
        return;
    }
    Value stored = value;
    if (!watchers_.empty()) {
        for (const Watcher& watcher : watchers_) {
            if (!vm_.namesEqual(watcher.name, name))
                continue;
            // The old value is what the object itself stores: built-in and
            // getter properties read as undefined.
            const Property* own = findOwn(name);
            const Value old = own && !own->isAccessor() ? own->value : Value();
            const Value args[] = {Value(std::string(name)), old, value, watcher.userData};
            // What the callback returns is stored in place of the assigned value, so a callback
            // that returns nothing makes the property undefined.
            stored = vm_.call(Value(watcher.callback), this, args);
            // The callback may watch or unwatch on this same object and invalidate the loop, so it
            // has to end here. Nothing is missed, because watch() keeps one entry per name.
            break;
        }
    }
    // Here the computed hook comes before the stored property, the reverse of get(). A name the
    // hook accepts is not stored by this method.
    if (setComputed(name, stored))
        return;
    if (Property* property = findOwn(name)) {
        assignOwn(*property, name, stored);
        return;
    }
    if (callInheritedSetter(name, stored))
        return;
    define(name, stored);
}

bool Object::has(std::string_view name) {
    if (vm_.namesEqual(name, kProto))
        return proto_ != nullptr;
    Object* object = this;
    for (int depth = 0; object && depth < kMaxPrototypeDepth; ++depth) {
        if (object->hasOwn(name))
            return true;
        object = object->proto_;
    }
    return false;
}

bool Object::hasOwn(std::string_view name) {
    if (findOwn(name))
        return true;
    // A computed property has no separate existence test, so its value is worked out and thrown
    // away. A stored getter is found by name alone and does not run.
    Value ignored;
    return getComputed(name, ignored);
}

// A stored property hides a computed one of the same name: the hook is asked only when nothing is
// stored.
bool Object::remove(std::string_view name) {
    const std::size_t i = indexOf(name);
    if (i >= properties_.size())
        return removeComputed(name);
    if (properties_[i].flags & flag::kDontDelete)
        return false;
    properties_.erase(properties_.begin() + static_cast<std::ptrdiff_t>(i));
    // Erasing moves the later slots down by one, so the old index would point at the wrong
    // entries. Going from 13 properties to 12 builds it anew; going from 12 to 11 clears it and
    // returns to scanning.
    if (!index_.empty() || properties_.size() >= kIndexThreshold)
        rebuildIndex();
    return true;
}

// Replacing keeps the slot, and with it the place in for..in order, but drops any getter and
// setter and overwrites the flags. With the default argument, earlier flags are cleared.
void Object::define(std::string_view name, const Value& value, std::uint32_t flags) {
    if (Property* property = findOwn(name)) {
        property->value = value;
        property->getter = property->setter = nullptr;
        property->flags = flags;
        return;
    }
    chargeMemory(sizeof(Property) + name.size() + kIndexEntryBytes);
    properties_.push_back(Property{std::string(name), value, nullptr, nullptr, flags});
    // The twelfth property triggers a full build; from then on a new property only adds its own
    // slot, the last one.
    if (!index_.empty())
        index_.emplace(vm_.foldName(name), properties_.size() - 1);
    else if (properties_.size() >= kIndexThreshold)
        rebuildIndex();
}

// define() clears both functions, so they are filled in afterwards. The lookup cannot fail, as the
// name was stored just before.
void Object::defineAccessor(std::string_view name, Object* getter, Object* setter,
                            std::uint32_t flags) {
    define(name, Value(), flags);
    Property* property = findOwn(name);
    property->getter = getter;
    property->setter = setter;
}

bool Object::changeFlags(std::string_view name, std::uint32_t set, std::uint32_t clear) {
    Property* property = findOwn(name);
    if (!property)
        return false;
    // Clearing comes first, so a bit present in both masks ends up set. Flags 3 with clear 1 and
    // set 4 become 6.
    property->flags = (property->flags & ~clear) | set;
    return true;
}

// Watching a name again replaces its callback and user data in place. The property need not exist
// yet.
bool Object::watch(std::string_view name, Object* callback, const Value& userData) {
    if (!callback || callback->kind() != ObjectKind::Function)
        return false;
    for (Watcher& watcher : watchers_) {
        if (vm_.namesEqual(watcher.name, name)) {
            watcher.callback = callback;
            watcher.userData = userData;
            return true;
        }
    }
    watchers_.push_back(Watcher{std::string(name), callback, userData});
    return true;
}

bool Object::unwatch(std::string_view name) {
    const auto it = std::find_if(watchers_.begin(), watchers_.end(), [&](const Watcher& watcher) {
        return vm_.namesEqual(watcher.name, name);
    });
    if (it == watchers_.end())
        return false;
    watchers_.erase(it);
    return true;
}

// Computed names come first and are listed whatever includeHidden says. Duplicates are not
// filtered.
std::vector<std::string> Object::ownKeys(bool includeHidden) {
    std::vector<std::string> keys;
    computedKeys(keys);
    for (const Property& property : properties_)
        if (includeHidden || property.enumerable())
            keys.push_back(property.name);
    return keys;
}

std::vector<std::string> Object::enumerableKeys() {
    // Nearest object first, so a name it has (even hidden) shadows the
    // prototypes'; the pushing order is then furthest prototype first.
    std::vector<std::vector<std::string>> levels;
    std::unordered_set<std::string> seen;
    int depth = 0;
    for (Object* object = this; object && depth < kMaxPrototypeDepth;
         object = object->proto_, ++depth) {
        std::vector<std::string> level;
        std::vector<std::string> computed;
        object->computedKeys(computed);
        for (std::string& name : computed)
            if (seen.insert(vm_.foldName(name)).second)
                level.push_back(std::move(name));
        // The name must be recorded before the flag is tested: the other way round, a hidden own
        // name would not shadow a visible one in a prototype.
        for (const Property& property : object->properties_)
            if (seen.insert(vm_.foldName(property.name)).second && property.enumerable())
                level.push_back(property.name);
        levels.push_back(std::move(level));
    }
    std::vector<std::string> keys;
    // An object with a and b whose prototype has b and c gives the levels {a, b} and {c}, and so
    // the result c, a, b.
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        for (std::string& name : *it)
            keys.push_back(std::move(name));
    return keys;
}

// Reports the objects this one refers to; a new field that holds an object must be marked here
// too, or the collector may free it while in use. Subclasses add theirs in traceExtra().
void Object::trace(Heap& heap) {
    heap.mark(proto_);
    for (const Property& property : properties_) {
        heap.mark(property.value.object());
        heap.mark(property.getter);
        heap.mark(property.setter);
    }
    for (const Watcher& watcher : watchers_) {
        heap.mark(watcher.callback);
        heap.mark(watcher.userData.object());
    }
    traceExtra(heap);
}

// A plain object computes nothing, so these defaults let lookups, writes and deletes fall through
// to the stored properties.
bool Object::getComputed(std::string_view, Value&) {
    return false;
}

bool Object::setComputed(std::string_view, const Value&) {
    return false;
}

void Object::computedKeys(std::vector<std::string>&) {}

bool Object::removeComputed(std::string_view) {
    return false;
}

void Object::traceExtra(Heap&) {}

} // namespace swf::avm1
