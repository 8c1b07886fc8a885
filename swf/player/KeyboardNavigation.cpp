/*
 * Turns a key press into a focus move or a button press, working on the focus state in the context
 * and on the button tracker. Both paths translate the focus target to a hover target, so focus and
 * tracker agree on the button meant.
 */
#include "swf/player/KeyboardNavigation.h"

#include "swf/avm1/KeyboardFocus.h"
#include "swf/avm1/Vm.h"
#include "swf/player/ButtonTracker.h"
#include "swf/player/FocusHover.h"
#include "swf/player/RunContext.h"

namespace swf {

namespace {

void tabToNext(avm1::Vm& vm, Clip& root, ButtonTracker& buttons, RunContext& ctx,
               const std::function<void()>& runPending) {
    // Shift comes from the recorded key state, not from this key event.
    const bool reverse = vm.keyboard().isDown(kShiftKey);
    const FocusTarget next = avm1::nextTabStop(vm, root, reverse);
    if (next.empty())
        return;
    buttons.hoverByKeyboard(hoverTargetOf(next, ctx), ctx);
    runPending();
    avm1::moveFocus(vm, next);
    // Tabbing onto the focused object again shows its rectangle anew.
    avm1::updateHighlight(vm);
}

} // namespace

void navigateByKey(avm1::Vm& vm, Clip& root, ButtonTracker& buttons, RunContext& ctx, int keyCode,
                   std::uint32_t charCode, const std::function<void()>& runPending) {
    if (keyCode == kTabKey) {
        tabToNext(vm, root, buttons, ctx, runPending);
        return;
    }
    const bool press = keyCode == kEnterKey || charCode == U' ';
    // A focus whose rectangle is hidden ignores Enter and Space: after a mouse press they do
    // nothing here until the rectangle shows again.
    if (press && ctx.focus.highlight == FocusHighlight::Shown)
        buttons.pressByKeyboard(hoverTargetOf(ctx.focus.target, ctx), ctx);
}

void hideFocusRectangleOnMouse(RunContext& ctx, ClipEvent event) {
    const bool always = event == ClipEvent::MouseDown;
    const bool beforeNine = ctx.movie.header.version < 9 &&
                            (event == ClipEvent::MouseMove || event == ClipEvent::MouseUp);
    if ((always || beforeNine) && ctx.focus.highlight != FocusHighlight::Off)
        ctx.focus.highlight = FocusHighlight::Off;
}

} // namespace swf
