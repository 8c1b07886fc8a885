#include "swf/player/ActionQueue.h"

#include "swf/player/ActionRunner.h"
#include "swf/player/Clip.h"

namespace swf {

namespace {

// Past this many entries, or this many bytes of actions, in one run the rest
// are dropped. The byte budget keeps a loop of large blocks as cheap as one
// of small ones.
constexpr int kMaxActionsPerRun = 100'000;
constexpr std::size_t kMaxActionBytesPerRun = 256u << 10;

std::deque<PendingActions>& queueOf(RunContext& ctx, ActionPriority priority) {
    switch (priority) {
    case ActionPriority::Init:
        return ctx.initActions;
    case ActionPriority::Construct:
        return ctx.constructs;
    case ActionPriority::Normal:
        break;
    }
    return ctx.actions;
}

std::deque<PendingActions>* nextQueue(RunContext& ctx) {
    for (auto* queue : {&ctx.initActions, &ctx.constructs, &ctx.actions})
        if (!queue->empty())
            return queue;
    return nullptr;
}

} // namespace

void queueClipEvent(RunContext& ctx, const std::shared_ptr<Clip>& clip, ClipEvent event) {
    queueOf(ctx, priorityOf(event)).push_back({clip, {}, event});
}

void runQueuedActions(RunContext& ctx, ActionRunner& runner) {
    std::size_t bytes = 0;
    for (int count = 0; auto* queue = nextQueue(ctx); ++count) {
        PendingActions pending = std::move(queue->front());
        queue->pop_front();
        bytes += pending.actions.size();
        if (count >= kMaxActionsPerRun || bytes > kMaxActionBytesPerRun)
            continue;
        const auto clip = pending.clip.lock();
        if (!clip)
            continue;
        // A clip removed since keeps its other handlers but gets no frames.
        if (pending.event == ClipEvent::EnterFrame && clip->removed())
            continue;
        if (const auto button = pending.button.lock(); button && pending.event)
            runner.runButtonEvent(*clip, button, *pending.event, ctx);
        else if (pending.event)
            runner.runEvent(*clip, *pending.event, ctx);
        else
            runner.run(pending.actions, *clip, ctx);
    }
}

void releaseUnloadedClips(RunContext& ctx) {
    // Releasing may end clips whose own removed children are listed too.
    auto holders = std::move(ctx.unloading);
    ctx.unloading.clear();
    for (auto& holder : holders)
        if (auto clip = holder.lock())
            clip->releaseUnloaded();
}

} // namespace swf
