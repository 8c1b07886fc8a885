#include "swf/avm1/SystemListeners.h"

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/AsBroadcaster.h"

#include <string>
#include <vector>

namespace swf::avm1 {

namespace {

// Runs as a function so that the machine's event call guards it: the
// listeners run with a fresh allowance and their throws end the broadcast.
Value broadcastEvent(Vm& vm, Object* self, std::span<const Value> args) {
    broadcast(vm, self, vm.toString(arg(args, 0)), args.empty() ? args : args.subspan(1));
    return {};
}

} // namespace

void notifySystemListeners(Vm& vm, std::string_view broadcaster, std::string_view event,
                           std::span<const Value> arguments) {
    Object* target = vm.global()->get(broadcaster).object();
    if (!target)
        return;
    std::vector<Value> message{Value(std::string(event))};
    message.insert(message.end(), arguments.begin(), arguments.end());
    vm.callSafely(Value(vm.newNative(broadcastEvent)), target, message);
}

} // namespace swf::avm1
