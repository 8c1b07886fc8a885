#pragma once
// Where the focus and the pointer's hover meet: the focused object seen as
// something the mouse could be over.

#include "swf/player/ButtonTracker.h"
#include "swf/player/FocusState.h"

namespace swf {

struct RunContext;

// The focused button, or the focused clip when it acts as a button; empty
// for text fields and plain clips, which take no roll over.
MouseTarget hoverTargetOf(const FocusTarget& target, RunContext& ctx);

} // namespace swf
