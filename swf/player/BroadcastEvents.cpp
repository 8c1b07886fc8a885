/*
 * Walks the clip tree depth first and queues the event for clips that answer to it, by a handler
 * or a script method.
 */
#include "swf/player/BroadcastEvents.h"

#include "swf/player/ActionQueue.h"
#include "swf/player/ActionRunner.h"
#include "swf/player/Clip.h"

namespace swf {

namespace {

bool handles(Clip& clip, ClipEvent event, RunContext& ctx) {
    if (clip.hasHandlerFor(event))
        return true;
    return ctx.movie.header.version >= 6 && ctx.runner &&
           ctx.runner->hasMethod(clip, clipEventMethod(event));
}

} // namespace

void queueEventForEveryClip(Clip& root, ClipEvent event, RunContext& ctx) {
    const DisplayList& list = root.displayList();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->second.clip)
            queueEventForEveryClip(*it->second.clip, event, ctx);
    // A removed clip gets nothing itself, but its children have been visited by now.
    if (!root.removed() && handles(root, event, ctx))
        queueClipEvent(ctx, root.shared_from_this(), event);
}

} // namespace swf
