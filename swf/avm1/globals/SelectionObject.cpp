// Selection: the keyboard focus as scripts see and move it, and the
// selected text. The focus itself lives with the player (FocusState);
// KeyboardFocus.h says who may take it.

#include "swf/avm1/KeyboardFocus.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/AsBroadcaster.h"
#include "swf/avm1/globals/Globals.h"
#include "swf/player/RunContext.h"
#include "swf/player/TextField.h"

#include <cmath>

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

// The text field with the focus, if any.
TextField* focusedField(Vm& vm) {
    dropLostFocus(vm);
    const RunContext* ctx = vm.runContext();
    if (!ctx || ctx->focus.moving || ctx->focus.target.kind != FocusTarget::Kind::Field)
        return nullptr;
    return ctx->focus.target.field.lock().get(); // its parent's list keeps it
}

// Indices into the focused field's text: -1 without one.
template <std::size_t (*index)(const TextField::Selection&)>
Value selectionIndex(Vm& vm, Object*, std::span<const Value>) {
    const TextField* field = focusedField(vm);
    return field ? Value(static_cast<double>(index(field->selection()))) : Value(-1);
}

std::size_t beginIndex(const TextField::Selection& s) {
    return s.first();
}
std::size_t endIndex(const TextField::Selection& s) {
    return s.last();
}
std::size_t caretIndex(const TextField::Selection& s) {
    return s.end;
}

Value setSelection(Vm& vm, Object*, std::span<const Value> args) {
    TextField* field = focusedField(vm);
    // Both ends are needed: setSelection(0) changes nothing.
    if (!field || args.size() < 2)
        return {};
    const auto index = [&vm](const Value& v) {
        const double n = vm.toNumber(v);
        return std::isfinite(n) && n > 0 ? static_cast<std::size_t>(std::min(n, 1e9)) : 0;
    };
    field->setSelection(index(args[0]), index(args[1]));
    if (RunContext* ctx = vm.runContext())
        ctx->changed = true;
    return {};
}

} // namespace

void installSelectionObject(Vm& vm) {
    Object* selection = vm.newObject();
    vm.global()->define("Selection", Value(selection), flag::kDontEnum);
    makeBroadcaster(vm, selection);
    selection->define("getFocus", Value(vm.newNative(getFocus)), kFixed);
    selection->define("setFocus", Value(vm.newNative(setFocus)), kFixed);
    selection->define("getBeginIndex", Value(vm.newNative(selectionIndex<beginIndex>)), kFixed);
    selection->define("getEndIndex", Value(vm.newNative(selectionIndex<endIndex>)), kFixed);
    selection->define("getCaretIndex", Value(vm.newNative(selectionIndex<caretIndex>)), kFixed);
    selection->define("setSelection", Value(vm.newNative(setSelection)), kFixed);
}

} // namespace swf::avm1
