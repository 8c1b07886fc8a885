// setInterval, clearInterval, and from SWF 8 setTimeout and clearTimeout:
// a function, or an object and the name of its method, called on the
// player's clock with the arguments given after the delay.

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/Globals.h"

namespace swf::avm1 {

namespace {

// setInterval(function, ms, args…) or setInterval(object, "method", ms,
// args…); undefined when neither form fits or the delay is missing.
Value addTimer(Vm& vm, std::span<const Value> args, bool once) {
    Object* first = arg(args, 0).object();
    if (!first)
        return {};
    TimerQueue::Callback callback;
    std::size_t delayAt = 1;
    if (first->kind() == ObjectKind::Function) {
        callback.function = Value(first);
    } else {
        callback.target = first;
        callback.method = vm.toString(arg(args, 1));
        delayAt = 2;
    }
    if (arg(args, delayAt).isUndefined())
        return {};
    const double delay = vm.toInt32(args[delayAt]);
    callback.args.assign(args.begin() + static_cast<std::ptrdiff_t>(delayAt) + 1, args.end());
    return static_cast<double>(vm.timers().add(std::move(callback), delay, vm.timer(), once));
}

Value setInterval(Vm& vm, Object*, std::span<const Value> args) {
    return addTimer(vm, args, false);
}

Value setTimeout(Vm& vm, Object*, std::span<const Value> args) {
    return addTimer(vm, args, true);
}

Value clearTimer(Vm& vm, Object*, std::span<const Value> args) {
    vm.timers().remove(vm.toInt32(arg(args, 0)));
    return {};
}

} // namespace

void installTimers(Vm& vm) {
    Object* global = vm.global();
    vm.defineMethod(global, "setInterval", setInterval);
    vm.defineMethod(global, "clearInterval", clearTimer);
    if (vm.swfVersion() >= 8) {
        vm.defineMethod(global, "setTimeout", setTimeout);
        vm.defineMethod(global, "clearTimeout", clearTimer);
    }
}

} // namespace swf::avm1
