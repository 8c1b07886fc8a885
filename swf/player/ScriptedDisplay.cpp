// What scripts do to display lists: clips attached, duplicated, created
// empty, removed and moved between depths. The timeline's own changes are in
// Clip.cpp.

#include "swf/player/Clip.h"

#include <utility>

namespace swf {

namespace {

// The timeline of a clip a script creates empty: one frame, nothing on it.
const Timeline& emptyTimeline() {
    // Built on the first call and shared by all clips that need it.
    static const Timeline timeline;
    return timeline;
}

// Scripts may remove only what sits at depth 0 or above (in script terms),
// which the timeline never uses; swapDepths can bring a timeline object there.
constexpr Depth kFirstRemovableDepth = 16384;
constexpr Depth kLastRemovableDepth = 2'130'706'415;

} // namespace

// A clip finds its entry by looking up its own `depth_` in the parent's list. The pointer
// comparison matters because something else may have taken that depth since, so null means the
// clip is no longer placed. A root stands in no list and gets an entry of its own on first use.
DisplayObject* Clip::entry() {
    if (!parent_) {
        if (!rootEntry_)
            rootEntry_ = std::make_unique<DisplayObject>();
        return rootEntry_.get();
    }
    const auto it = parent_->list_.find(depth_);
    if (it == parent_->list_.end() || it->second.clip.get() != this)
        return nullptr;
    return &it->second;
}

// Cannot create the root's entry, so a root gives null here until the non-const form has been
// called.
const DisplayObject* Clip::entry() const {
    if (!parent_)
        return rootEntry_.get();
    const auto it = parent_->list_.find(depth_);
    if (it == parent_->list_.end() || it->second.clip.get() != this)
        return nullptr;
    return &it->second;
}

// A null character makes an empty clip; one that is not a sprite is refused. The result is null
// when nothing was placed or `prepare` took the clip away again. The pointer does not own the
// clip, which lives as long as its entry or another shared holder keeps it.
Clip* Clip::placeByScript(const Character* character, std::uint16_t characterId,
                          const Movie* dictionary, std::string name, Depth depth, RunContext& ctx,
                          const Prepare& prepare) {
    const auto* sprite = character ? std::get_if<Sprite>(character) : nullptr;
    if ((character && !sprite) || !hasRoomForTimeline())
        return nullptr;
    DisplayObject object;
    // Both charges are made before the list is touched, so a refusal leaves whatever stands at
    // `depth` in place.
    if (!chargeCensus(census_, ClipCensus::kScriptEntryBytes, object.madeCharge) ||
        !chargeCensus(census_, nameWeight(name.size(), ClipCensus::kClipNameCopies),
                      object.nameCharge))
        return nullptr;
    object.placement.characterId = sprite ? characterId : 0;
    object.placement.name = name;
    object.character = character;
    object.bornAtTick = ctx.tick;
    object.placedByScript = true;
    auto clip = std::make_shared<Clip>(sprite ? sprite->timeline : emptyTimeline(), this);
    clip->name_ = std::move(name);
    clip->depth_ = depth;
    clip->dictionary_ = dictionary;
    clip->characterId_ = sprite ? characterId : 0;
    object.clip = clip;
    removeChild(depth, ctx);
    list_[depth] = std::move(object);
    ctx.changed = true;
    // Runs once the clip is in the list, because duplicateByScript's preparation needs entry() to
    // find it, and before the first frame is entered. The local shared pointer keeps the clip
    // alive even if it is removed here.
    if (prepare)
        prepare(*clip);
    // The preparation may have removed it again.
    if (!clip->entry())
        return nullptr;
    // How it is constructed and loaded is up to the script that made it.
    clip->joinActors(ctx);
    clip->queueEvent(ClipEvent::Initialize, ctx);
    clip->enterFirstFrame(ctx);
    return clip.get();
}

Clip* Clip::duplicateByScript(std::string name, Depth depth, RunContext& ctx,
                              const Prepare& prepare) {
    // The root has no parent to hold a copy.
    const DisplayObject* original = entry();
    if (!original || !parent_)
        return nullptr;
    const Character* character = original->character;
    // Copy what the copy needs before the list changes under `original`.
    const Matrix matrix = original->placement.matrix;
    // `depth` may be the original's own depth, in which case placing the copy removes the
    // original.
    const ColorTransform colorTransform = original->placement.colorTransform;
    const auto actions = clipActions_;
    // Marks this clip and hands its former flag to the copy. If it was false, the first copy gets
    // false and a second one gets true.
    const bool textGivenAway = std::exchange(staticTextGivenAway_, true);
    return parent_->placeByScript(character, characterId_, dictionary_, std::move(name), depth, ctx,
                                  [&](Clip& copy) {
                                      copy.staticTextGivenAway_ = textGivenAway;
                                      DisplayObject* placed = copy.entry();
                                      placed->placement.matrix = matrix;
                                      placed->placement.colorTransform = colorTransform;
                                      copy.setClipActions(actions);
                                      // Only its own load handlers greet a copy.
                                      if (copy.hasHandlerFor(ClipEvent::Load))
                                          copy.queueEvent(ClipEvent::Load, ctx);
                                      // Called last, so the caller sees the copied matrix, colours
                                      // and actions and can override them.
                                      if (prepare)
                                          prepare(copy);
                                  });
}

bool Clip::removeByScript(RunContext& ctx) {
    // Both limits are inclusive: depth 16383 is refused and 16384 accepted. A root or a clip no
    // longer placed is refused too.
    if (!parent_ || depth_ < kFirstRemovableDepth || depth_ > kLastRemovableDepth || !entry())
        return false;
    parent_->removeChild(depth_, ctx);
    return true;
}

// Exchanges places with whatever is at `depth`, or simply moves there if it is free. Each clip's
// `depth_` must change along with its key in the list, or entry() would no longer find it.
void Clip::swapDepthByScript(Depth depth, RunContext& ctx) {
    DisplayObject* self = entry();
    if (!self || !parent_ || depth == depth_)
        return;
    self->transformedByScript = true;
    DisplayList& siblings = parent_->list_;
    // Taken out before the old slot is erased, which leaves `self` dangling.
    DisplayObject moving = std::move(*self);
    siblings.erase(depth_);
    if (auto other = siblings.find(depth); other != siblings.end()) {
        // `depth_` still holds the old depth here, which the other object takes over; it is
        // updated only afterwards. Objects that are not clips have no depth of their own to
        // correct.
        if (other->second.clip)
            other->second.clip->depth_ = depth_;
        siblings[depth_] = std::move(other->second);
        siblings.erase(other);
    }
    depth_ = depth;
    siblings[depth] = std::move(moving);
    ctx.changed = true;
}

// Puts a new clip in this one's place, with the same name, depth, placement and script marks; a
// null movie leaves it empty. This clip is no longer placed afterwards, so callers must go on with
// the returned one.
Clip* Clip::replaceContent(const Movie* movie, RunContext& ctx) {
    DisplayObject* old = entry();
    if (!old || !parent_)
        return nullptr;
    DisplayObject fresh;
    fresh.placement = old->placement;
    fresh.placement.characterId = 0;
    fresh.bornAtTick = ctx.tick;
    fresh.placedByScript = old->placedByScript;
    fresh.transformedByScript = old->transformedByScript;
    fresh.scaleRotation = old->scaleRotation;
    // The charges already made pass to the new entry, which is therefore not charged again.
    fresh.madeCharge = old->madeCharge;
    fresh.nameCharge = old->nameCharge;
    auto clip = std::make_shared<Clip>(movie ? movie->timeline : emptyTimeline(), parent_);
    clip->name_ = name_;
    clip->depth_ = depth_;
    clip->dictionary_ = movie;
    fresh.clip = clip;
    // Held in locals because removing the entry may destroy this clip, after which its members
    // cannot be read.
    Clip* parent = parent_;
    const Depth depth = depth_;
    parent->removeChild(depth, ctx);
    parent->list_[depth] = std::move(fresh);
    ctx.changed = true;
    clip->enterFirstFrame(ctx);
    return clip.get();
}

// The pointer leads into the list itself, so it must not be kept past the entry's removal.
const DisplayObject* Clip::objectAt(Depth depth) const {
    const auto it = list_.find(depth);
    return it == list_.end() ? nullptr : &it->second;
}

std::optional<Depth> Clip::highestDepth() const {
    if (list_.empty())
        return std::nullopt;
    // The list is ordered by depth, so its last key is the highest. Timeline objects count as well
    // as those placed by scripts.
    return list_.rbegin()->first;
}

} // namespace swf
