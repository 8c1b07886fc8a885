// AsBroadcaster: initialize(obj), and the addListener, removeListener and
// broadcastMessage it gives the object. They work on whatever `this` and its
// `_listeners` are, through their own methods (push, splice,
// removeListener), so scripts that replace those see them called.

#include "swf/avm1/globals/AsBroadcaster.h"

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/Globals.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace swf::avm1 {

namespace {

constexpr std::uint32_t kHidden = flag::kDontEnum | flag::kDontDelete;
constexpr const char* kMembers[] = {"broadcastMessage", "addListener", "removeListener",
                                    "_listeners"};

// How many elements a listener list claims, bounded like any array.
std::size_t listLength(Vm& vm, Object* list) {
    const double length = vm.toNumber(list->get("length"));
    if (!(length > 0))
        return 0;
    return static_cast<std::size_t>(std::min(length, double{Vm::kMaxArrayLength}));
}

void callListener(Vm& vm, const Value& listener, std::string_view event,
                  std::span<const Value> args) {
    if (event.empty()) {
        // An empty name calls the listener itself, as a method call does.
        vm.call(listener, nullptr, args);
        return;
    }
    if (Object* target = vm.toObject(listener))
        vm.call(target->get(event), target, args);
}

Value addListener(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return true;
    const Value listener = arg(args, 0);
    // A listener already there moves to the end.
    vm.callMethod(self, "removeListener", {&listener, 1});
    if (Object* list = vm.toObject(self->get("_listeners")))
        vm.callMethod(list, "push", {&listener, 1});
    return true;
}

Value removeListener(Vm& vm, Object* self, std::span<const Value> args) {
    Object* list = self ? vm.toObject(self->get("_listeners")) : nullptr;
    if (!list)
        return false;
    const Value listener = arg(args, 0);
    // The length is read again on every step; == compares, so null matches
    // undefined and objects are asked for their value.
    for (std::size_t i = 0; i < listLength(vm, list); ++i) {
        if (vm.looseEquals(list->get(std::to_string(i)), listener)) {
            const Value spliceArgs[] = {Value(static_cast<double>(i)), Value(1)};
            vm.callMethod(list, "splice", spliceArgs);
            return true;
        }
    }
    return false;
}

Value broadcastMessage(Vm& vm, Object* self, std::span<const Value> args) {
    if (args.empty())
        return {};
    const std::string event = vm.toString(args[0]);
    return broadcast(vm, self, event, args.subspan(1)) ? Value(true) : Value();
}

Value initialize(Vm& vm, Object*, std::span<const Value> args) {
    if (Object* target = args.empty() ? nullptr : vm.toObject(args[0]))
        makeBroadcaster(vm, target);
    return {};
}

Value construct(Vm&, Object* self, std::span<const Value>) {
    return self;
}

Value nothing(Vm&, Object*, std::span<const Value>) {
    return {};
}

// AsBroadcaster's own addListener or removeListener: scripts may have
// replaced either, or AsBroadcaster itself, and initialize hands out theirs.
Value currentStatic(Vm& vm, std::string_view name, NativeCall fallback) {
    if (Object* statics = vm.global()->get("AsBroadcaster").object())
        return statics->get(name);
    return Value(vm.newNative(fallback));
}

} // namespace

void makeBroadcaster(Vm& vm, Object* target) {
    // Each object gets a broadcastMessage of its own.
    target->set("broadcastMessage", Value(vm.newNative(broadcastMessage)));
    target->set("addListener", currentStatic(vm, "addListener", addListener));
    target->set("removeListener", currentStatic(vm, "removeListener", removeListener));
    target->set("_listeners", Value(vm.newArray()));
    for (const char* member : kMembers)
        target->changeFlags(member, kHidden, 0);
}

bool broadcast(Vm& vm, Object* broadcaster, std::string_view event, std::span<const Value> args) {
    Object* list = broadcaster ? broadcaster->get("_listeners").object() : nullptr;
    if (!list)
        return false;
    const std::size_t length = listLength(vm, list);
    for (std::size_t i = 0; i < length; ++i)
        callListener(vm, list->get(std::to_string(i)), event, args);
    return length > 0;
}

void installAsBroadcaster(Vm& vm) {
    if (vm.swfVersion() < 6) {
        // SWF 5 sees the function but none of its members.
        vm.global()->define("AsBroadcaster", Value(vm.newNative(nothing)), flag::kDontEnum);
        return;
    }
    NativeFunction* asBroadcaster =
        vm.defineClass("AsBroadcaster", vm.newObject(), nothing, construct);
    asBroadcaster->define("broadcastMessage", Value(vm.newNative(broadcastMessage)), kHidden);
    asBroadcaster->define("addListener", Value(vm.newNative(addListener)), kHidden);
    asBroadcaster->define("removeListener", Value(vm.newNative(removeListener)), kHidden);
    asBroadcaster->define("initialize", Value(vm.newNative(initialize)), kHidden);
}

} // namespace swf::avm1
