#pragma once
// Events every clip hears at once (the mouse moved, a key went down): each
// clip that has a handler for one gets it queued.

#include "swf/player/ClipEvent.h"

namespace swf {

class Clip;
struct RunContext;

// Queues `event` for `root` and every clip below it that has an
// onClipEvent block or a method for it: the topmost clips first, and each
// clip's children before the clip itself.
void queueEventForEveryClip(Clip& root, ClipEvent event, RunContext& ctx);

} // namespace swf
