#pragma once
// The player's queues of work for scripts: frame actions and clip events
// wait until the timelines have moved, then run by priority — DoInitAction
// blocks and initialize events, then constructors, then the rest — each
// queue in the order it was filled.

#include "swf/player/ClipEvent.h"
#include "swf/player/RunContext.h"

#include <memory>

namespace swf {

class ActionRunner;
class Clip;

// Queues `event` of `clip` behind what waits at its priority.
void queueClipEvent(RunContext& ctx, const std::shared_ptr<Clip>& clip, ClipEvent event);

// Runs what is queued, and what that queues, until nothing is left. Entries
// of clips that are gone are skipped, and so is the enterFrame of a clip
// removed since it was queued. A frame whose scripts keep queueing
// work (gotos sending timelines back and forth) stops at a budget; the rest
// is dropped.
void runQueuedActions(RunContext& ctx, ActionRunner& runner);

// Removed clips that waited for their unload handlers go for good.
void releaseUnloadedClips(RunContext& ctx);

} // namespace swf
