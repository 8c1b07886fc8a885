#pragma once
// What the keys do to the focus once no button or clip waited for them:
// Tab and Shift+Tab move it through the tab order, Enter and Space press a
// focused button. The mouse hides the focus rectangle again.

#include "swf/player/ClipEvent.h"

#include <cstdint>
#include <functional>

namespace swf {

namespace avm1 {
class Vm;
}

class ButtonTracker;
class Clip;
struct RunContext;

inline constexpr int kTabKey = 9;
inline constexpr int kEnterKey = 13;
inline constexpr int kShiftKey = 16;

// `runPending` runs what the hover queued (roll over handlers) before the
// focus handlers, as the reference player orders them.
void navigateByKey(avm1::Vm& vm, Clip& root, ButtonTracker& buttons, RunContext& ctx, int keyCode,
                   std::uint32_t charCode, const std::function<void()>& runPending);

// A left press always hides the rectangle; before version 9 any move or
// release of the mouse does too. The focus stays where it is.
void hideFocusRectangleOnMouse(RunContext& ctx, ClipEvent event);

} // namespace swf
