// Selection: the keyboard focus as scripts see and move it, and the
// selected text. The focus itself lives with the player (FocusState);
// KeyboardFocus.h says who may take it.

#include "swf/avm1/KeyboardFocus.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/AsBroadcaster.h"
#include "swf/avm1/globals/Globals.h"
#include "swf/player/RunContext.h"

namespace swf::avm1 {

namespace {

constexpr std::uint32_t kFixed = flag::kDontEnum | flag::kDontDelete | flag::kReadOnly;

// The path of the focused object, or null.
Value getFocus(Vm& vm, Object*, std::span<const Value>) {
    // An object removed by the running script has lost the focus already.
    dropLostFocus(vm);
    const RunContext* ctx = vm.runContext();
    if (!ctx || ctx->focus.target.empty())
        return Value::null();
    return focusPath(ctx->focus.target);
}

// Null or undefined clears the focus; an object or a path that cannot take
// it leaves the focus where it is and answers false.
Value setFocus(Vm& vm, Object*, std::span<const Value> args) {
    if (args.empty())
        return false;
    dropLostFocus(vm);
    if (args[0].isNullish()) {
        hoverFocused(vm, {});
        moveFocus(vm, {});
        return true;
    }
    Clip* root = vm.root();
    if (!root)
        return false;
    const FocusTarget target = focusTargetOf(vm, *root, args[0]);
    if (!acceptsFocus(vm, target))
        return false;
    hoverFocused(vm, target);
    moveFocus(vm, target);
    return true;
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
    selection->define("getFocus", Value(vm.newNative(getFocus)), kFixed);
    selection->define("setFocus", Value(vm.newNative(setFocus)), kFixed);
    selection->define("getBeginIndex", Value(vm.newNative(noIndex)), kFixed);
    selection->define("getEndIndex", Value(vm.newNative(noIndex)), kFixed);
    selection->define("getCaretIndex", Value(vm.newNative(noIndex)), kFixed);
    selection->define("setSelection", Value(vm.newNative(nothing)), kFixed);
}

} // namespace swf::avm1
