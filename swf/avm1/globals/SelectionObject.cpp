// Selection: keyboard focus and the selected text. Nothing can hold focus
// until text fields and the host's input arrive, so the answers are those
// of a player where nothing is focused.

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/AsBroadcaster.h"
#include "swf/avm1/globals/Globals.h"

namespace swf::avm1 {

namespace {

constexpr std::uint32_t kFixed = flag::kDontEnum | flag::kDontDelete | flag::kReadOnly;

Value noFocus(Vm&, Object*, std::span<const Value>) {
    return Value::null();
}

// Clearing the focus always works; focusing anything fails, as nothing
// here can take it.
Value setFocus(Vm&, Object*, std::span<const Value> args) {
    return arg(args, 0).isNullish();
}

// Indices into the focused text: -1 without one.
Value noIndex(Vm&, Object*, std::span<const Value>) {
    return -1;
}

Value nothing(Vm&, Object*, std::span<const Value>) {
    return {};
}

} // namespace

void installSelectionObject(Vm& vm) {
    Object* selection = vm.newObject();
    vm.global()->define("Selection", Value(selection), flag::kDontEnum);
    makeBroadcaster(vm, selection);
    selection->define("getFocus", Value(vm.newNative(noFocus)), kFixed);
    selection->define("setFocus", Value(vm.newNative(setFocus)), kFixed);
    selection->define("getBeginIndex", Value(vm.newNative(noIndex)), kFixed);
    selection->define("getEndIndex", Value(vm.newNative(noIndex)), kFixed);
    selection->define("getCaretIndex", Value(vm.newNative(noIndex)), kFixed);
    selection->define("setSelection", Value(vm.newNative(nothing)), kFixed);
}

} // namespace swf::avm1
