// How timelines take part in a frame and leave the stage: the player's list
// of timelines, their events, and removal with unload handlers.

#include "swf/player/ActionQueue.h"
#include "swf/player/ActionRunner.h"
#include "swf/player/Clip.h"

#include <algorithm>

namespace swf {

namespace {

bool isWithin(const Clip& clip, const Clip& ancestor) {
    for (const Clip* c = &clip; c; c = c->parent())
        if (c == &ancestor)
            return true;
    return false;
}

} // namespace

void Clip::tick(RunContext& ctx) {
    // Newest first; timelines made during this tick showed their first
    // frame already and wait for the next.
    for (std::size_t i = ctx.actors.size(); i-- > 0;) {
        const std::shared_ptr<Clip> actor = ctx.actors[i].lock();
        if (actor && !actor->removed_ && isWithin(*actor, *this))
            actor->advance(ctx);
    }
    std::erase_if(ctx.actors, [](const std::weak_ptr<Clip>& actor) {
        const auto clip = actor.lock();
        return !clip || clip->removed_;
    });
}

void Clip::joinActors(RunContext& ctx) {
    if (joined_)
        return;
    joined_ = true;
    ctx.actors.push_back(weak_from_this());
}

bool Clip::hasHandlerFor(ClipEvent event) const {
    return std::any_of(clipActions_.begin(), clipActions_.end(), [&](const ClipAction& action) {
        return (action.events & clipEventBit(event)) != 0;
    });
}

void Clip::queueEvent(ClipEvent event, RunContext& ctx) {
    queueClipEvent(ctx, shared_from_this(), event);
}

void Clip::removeChild(Depth depth, RunContext& ctx) {
    auto node = list_.extract(depth);
    if (node.empty())
        return;
    ctx.changed = true;
    discard(depth, std::move(node.mapped()), ctx);
}

void Clip::discard(Depth depth, DisplayObject object, RunContext& ctx) {
    if (!object.clip || !object.clip->unload(ctx))
        return;
    unloading_.emplace_back(depth, std::move(object));
    ctx.unloading.push_back(weak_from_this());
}

bool Clip::unload(RunContext& ctx) {
    if (removed_)
        return false;
    removed_ = true;
    bool waits = false;
    // Children first: their unload handlers run before their parent's. Those
    // with nothing left to run go at once.
    for (auto it = list_.begin(); it != list_.end();) {
        const std::shared_ptr<Clip> child = it->second.clip;
        if (child && !child->unload(ctx)) {
            it = list_.erase(it);
            continue;
        }
        waits = waits || child != nullptr;
        ++it;
    }
    const bool handled =
        hasHandlerFor(ClipEvent::Unload) ||
        (ctx.runner && ctx.runner->hasMethod(*this, clipEventMethod(ClipEvent::Unload)));
    if (handled)
        queueEvent(ClipEvent::Unload, ctx);
    return waits || handled;
}

} // namespace swf
