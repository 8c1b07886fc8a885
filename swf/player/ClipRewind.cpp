// Going back on a timeline: the frames run again from the first one, and
// what they place anew gives way to the old objects it stands for.

#include "swf/player/Clip.h"

namespace swf {

namespace {

// Depths below this belong to the timeline; scripts place objects above.
constexpr Depth kFirstScriptDepth = 16384;

// An old clip or button stays when the replay places one of its kind at
// its depth with the same ratio (or both without one): the timeline means
// the same instance, and a button keeps the state the mouse put it in. One
// a script made, or moved there, is not the timeline's.
bool standsFor(const DisplayObject& fresh, const DisplayObject& old) {
    const bool sameKind = (fresh.clip && old.clip) ||
                          (fresh.button && old.button && fresh.character == old.character);
    if (!sameKind || old.placedByScript)
        return false;
    const Placement& a = fresh.placement;
    const Placement& b = old.placement;
    return a.hasRatio == b.hasRatio && (!a.hasRatio || a.ratio == b.ratio);
}

// The old clip takes over what the timeline says about the fresh one,
// unless a script has moved it since.
void adoptPlacement(DisplayObject& old, const DisplayObject& fresh) {
    if (old.transformedByScript)
        return;
    Placement& placement = old.placement;
    placement.matrix = fresh.placement.matrix;
    placement.colorTransform = fresh.placement.colorTransform;
    placement.ratio = fresh.placement.ratio;
    placement.hasRatio = fresh.placement.hasRatio;
    placement.clipDepth = fresh.placement.clipDepth;
    placement.blendMode = fresh.placement.blendMode;
    old.scaleRotation.reset();
    if (old.clip)
        old.clip->setClipActions(fresh.clip->clipActions());
}

} // namespace

void Clip::rebuildTo(int frame, bool withActions, RunContext& ctx) {
    DisplayList previous;
    for (auto it = list_.begin(); it != list_.end();) {
        auto next = std::next(it);
        if (it->first < kFirstScriptDepth)
            previous.insert(list_.extract(it));
        it = next;
    }
    for (int f = 0; f <= frame; ++f) {
        current_ = f;
        runFrame(f, withActions && f == frame, ctx);
    }
    for (auto& [depth, old] : previous) {
        auto it = list_.find(depth);
        if (it != list_.end() && standsFor(it->second, old)) {
            // The fresh instance goes without a trace: no events, no frames.
            adoptPlacement(old, it->second);
            it->second = std::move(old);
        } else {
            discard(depth, std::move(old), ctx);
        }
    }
    ctx.changed = true;
}

} // namespace swf
