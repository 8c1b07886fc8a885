/*
 * Plays a timeline by running the control tags of its frames against a display list ordered by
 * depth. advance() steps one frame and gotoFrame() jumps; going forward, both use runFrame(),
 * which hands placements to place() and from there to modify() or instantiate(). Frame actions are
 * queued in the run context, so scripts see the list after the tags have changed it. All clips of
 * a tree share one census, which limits the number of timelines and the weight of names.
 */
#include "swf/player/Clip.h"

#include "swf/player/ActionRunner.h"
#include "swf/player/ButtonInstance.h"
#include "swf/player/Drawing.h"
#include "swf/player/NameMatch.h"
#include "swf/player/TextField.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace swf {

namespace {

// Joins several lambdas into one visitor, so std::visit calls the one whose parameter fits the
// tag.
template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

} // namespace

// A child shares its parent's census and sits one level deeper; a clip without a parent starts a
// census of its own at nesting 0.
Clip::Clip(const Timeline& timeline, Clip* parent)
    : timeline_(timeline), parent_(parent), nesting_(parent ? parent->nesting_ + 1 : 0),
      census_(parent ? parent->census_ : std::make_shared<ClipCensus>()) {
    ++census_->timelines;
}

// The census counts clips that exist, so one taken off the list still counts while something holds
// it.
Clip::~Clip() {
    --census_->timelines;
}

bool Clip::hasRoomForTimeline() const {
    return nesting_ < kMaxNesting && census_->timelines < ClipCensus::kMaxTimelines;
}

Drawing& Clip::drawingForScript() {
    if (!drawing_)
        drawing_ = std::make_unique<Drawing>();
    return *drawing_;
}

// An empty timeline counts as one frame, which keeps the clamp in gotoFrame valid; runFrame checks
// the real size.
int Clip::totalFrames() const {
    return std::max<int>(1, static_cast<int>(timeline_.frames.size()));
}

bool Clip::wrapsAround() const {
    return loops_ && timeline_.frames.size() > 1 && timeline_.hasEndTag;
}

void Clip::enterFirstFrame(RunContext& ctx) {
    joinActors(ctx);
    // Set directly, because gotoFrame(0) does nothing for a clip already at frame 0.
    current_ = 0;
    runFrame(0, true, ctx);
    ctx.changed = true;
}

void Clip::advance(RunContext& ctx) {
    // Queued before the playing check, so a stopped clip gets this event too.
    queueEvent(ClipEvent::EnterFrame, ctx);
    if (!playing_)
        return;
    // Past the last frame a clip wraps to frame 0 or, with loops_ off, stops. A single-frame
    // timeline, or one without an end tag, stays where it is with playing_ still set.
    if (current_ + 1 < totalFrames()) {
        ++current_;
        runFrame(current_, true, ctx);
        ctx.changed = true;
    } else if (wrapsAround()) {
        gotoFrame(0, ctx);
    } else if (!loops_) {
        playing_ = false;
    }
}

void Clip::gotoFrame(int frame, RunContext& ctx) {
    // A frame past the last shows the last one without running its actions.
    const bool withActions = frame < totalFrames();
    // With 10 frames, a request for 12 becomes 9 without actions, while -3 becomes 0 with them.
    frame = std::clamp(frame, 0, totalFrames() - 1);
    if (frame == current_ || removed_)
        return;
    // Tags only describe changes from the frame before, so they cannot be run backwards; an
    // earlier frame is rebuilt instead.
    if (frame < current_) {
        rebuildTo(frame, withActions, ctx);
    } else {
        // Skipped frames change the display list without queuing their frame actions: from 2 to 5,
        // frames 3 and 4 run their tags only and 5 runs in full.
        for (int f = current_ + 1; f < frame; ++f) {
            current_ = f;
            runFrame(f, false, ctx);
        }
        current_ = frame;
        runFrame(frame, withActions, ctx);
    }
    ctx.changed = true;
}

void Clip::runFrame(int frame, bool withActions, RunContext& ctx) {
    if (frame < 0 || frame >= static_cast<int>(timeline_.frames.size()))
        return;
    for (const ControlTag& tag : timeline_.frames[static_cast<std::size_t>(frame)].tags) {
        std::visit(Overloaded{
                       [&](const PlaceObject& p) { place(p, ctx); },
                       [&](const RemoveObject& r) { removeChild(r.depth, ctx); },
                       [&](const DoAction& a) {
                           if (withActions)
                               ctx.actions.push_back({weak_from_this(), a.actions});
                       },
                       // Only the movie's first background colour counts, and
                       // the player takes it at load.
                       [](const SetBackgroundColor&) {},
                       // Init actions run the first time any timeline passes
                       // them, even on its way to a goto's target.
                       [&](const DoInitAction& a) {
                           // insert reports true only for a sprite id not yet in the set, so later
                           // passes over the tag queue nothing.
                           if (ctx.initActionsRun.insert(a.spriteId).second)
                               ctx.initActions.push_back({weak_from_this(), a.actions});
                       },
                       [](const StartSound&) {},
                   },
                   tag);
    }
}

void Clip::place(const PlaceObject& p, RunContext& ctx) {
    auto it = list_.find(p.depth);
    // A move that finds nothing at its depth is ignored, and so is a placement without a character
    // id.
    if (p.move) {
        if (it != list_.end())
            modify(it->second, p, ctx);
        return;
    }
    if (!p.characterId)
        return;
    // Before version 6 a placement on a taken depth replaces what is there;
    // later movies keep what was there first, and the player says so.
    if (it != list_.end() && ctx.movie.header.version > 5) {
        ctx.trace("Warning: Failed to place object at depth " + std::to_string(p.depth) + ".");
        return;
    }
    Placement placement;
    placement.update(p);
    instantiate(p.depth, placement, ctx, p.clipActions);
}

void Clip::modify(DisplayObject& object, const PlaceObject& p, RunContext& ctx) {
    ctx.changed = true;
    if (p.characterId && *p.characterId != object.placement.characterId) {
        // A shape, text or other static character trades places with another
        // one; a sprite instance stays what it is.
        const Movie* from = nullptr;
        const Character* other = findCharacter(*p.characterId, ctx, from);
        if (!object.clip && other && !std::holds_alternative<Sprite>(*other) &&
            !(object.character && std::holds_alternative<Sprite>(*object.character))) {
            object.character = other;
            object.placement.characterId = *p.characterId;
        }
    }
    // Once a script has moved it, the timeline no longer does.
    if (object.transformedByScript)
        return;
    // The id is saved and put back around the update, so a swap refused above cannot show up in
    // the placement.
    const std::uint16_t shown = object.placement.characterId;
    object.placement.update(p);
    object.placement.characterId = shown;
    if (p.matrix)
        object.scaleRotation.reset();
    if (object.clip) {
        if (p.name)
            object.clip->name_ = *p.name;
        if (!p.clipActions.empty())
            object.clip->clipActions_ = p.clipActions;
    }
}

// When a character is found, `from` is the movie its own ids belong to, or null for the main
// movie. Imports are searched only for timelines without a dictionary, and after the movie's own
// characters, so an id present in both means the movie's own.
const Character* Clip::findCharacter(std::uint16_t id, RunContext& ctx, const Movie*& from) const {
    // A timeline's ids name characters of the movie it came from.
    from = dictionary_;
    const Movie& home = dictionary_ ? *dictionary_ : ctx.movie;
    if (const Character* character = home.find(id))
        return character;
    if (!dictionary_)
        if (const auto it = ctx.imports.find(id); it != ctx.imports.end()) {
            from = it->second.movie;
            return it->second.character;
        }
    return nullptr;
}

namespace {

// Sprites and buttons are scriptable: unnamed ones get a name of their own.
bool namedWhenPlaced(const Character* character) {
    return character && (std::holds_alternative<Sprite>(*character) ||
                         std::holds_alternative<Button>(*character));
}

} // namespace

void Clip::instantiate(std::uint16_t depth, const Placement& placement, RunContext& ctx,
                       std::span<const ClipAction> clipActions) {
    DisplayObject object;
    object.placement = placement;
    const Movie* childDictionary = nullptr;
    object.character = findCharacter(placement.characterId, ctx, childDictionary);
    // The counter belongs to the run context and not to the clip: with it at 4, the next unnamed
    // sprite or button anywhere becomes "instance5".
    if (namedWhenPlaced(object.character) && object.placement.name.empty())
        object.placement.name = "instance" + std::to_string(++ctx.instanceCount);
    const auto* sprite = object.character ? std::get_if<Sprite>(object.character) : nullptr;
    if (const auto* edit = object.character ? std::get_if<EditText>(object.character) : nullptr)
        object.field = std::make_shared<TextField>(
            *edit, childDictionary ? *childDictionary : ctx.movie, ctx.fonts, census_);
    if (const auto* button = object.character ? std::get_if<Button>(object.character) : nullptr)
        object.button = std::make_shared<ButtonInstance>(ButtonInstance{.definition = button});
    // A sprite that places itself, directly or not, would nest without end.
    if (sprite && hasRoomForTimeline() &&
        chargeCensus(census_, nameWeight(object.placement.name.size(), ClipCensus::kClipNameCopies),
                     object.nameCharge)) {
        object.clip = std::make_shared<Clip>(sprite->timeline, this);
        object.clip->name_ = object.placement.name;
        object.clip->depth_ = depth;
        object.clip->dictionary_ = childDictionary;
        object.clip->characterId_ = placement.characterId;
        object.clip->clipActions_ = clipActions;
    }
    // These copies outlive the move of `object` into the list. A sprite refused for nesting,
    // timeline count or name weight has no clip here, but its object is still listed.
    const std::shared_ptr<Clip> clip = object.clip;
    const std::shared_ptr<TextField> field = object.field;
    if (object.button)
        showButtonLook(*object.button, *this, childDictionary ? *childDictionary : ctx.movie, ctx);
    // The entry must be in place before the binding and the first frame below, because lookups
    // such as placement() find a clip through its parent's list.
    list_[depth] = std::move(object);
    ctx.changed = true;
    // A field bound to a variable shows it, or gives it its text, at once.
    if (field && !field->settings().variable.empty() && ctx.runner)
        ctx.runner->bindTextField(*this, *field, ctx);
    if (!clip)
        return;
    // Its events wait for the frame's scripts; its first frame is shown now,
    // so the frame actions it queues come after its load event.
    clip->joinActors(ctx);
    clip->queueEvent(ClipEvent::Initialize, ctx);
    clip->queueEvent(ClipEvent::Construct, ctx);
    clip->queueEvent(ClipEvent::Load, ctx);
    clip->enterFirstFrame(ctx);
}

// Ignores case and returns the earliest frame with a match. Sizes are compared first because
// std::equal would otherwise read past the end of a shorter label.
std::optional<int> Clip::frameOfLabel(std::string_view label) const {
    for (std::size_t f = 0; f < timeline_.frames.size(); ++f)
        for (const auto& name : timeline_.frames[f].labels)
            if (name.size() == label.size() &&
                std::equal(name.begin(), name.end(), label.begin(), [](char a, char b) {
                    // tolower is undefined for negative values, which a plain char can hold, hence
                    // the casts.
                    return std::tolower(static_cast<unsigned char>(a)) ==
                           std::tolower(static_cast<unsigned char>(b));
                }))
                return static_cast<int>(f);
    return std::nullopt;
}

// Only clips are found, though buttons and fields have names too. Among listed clips with the same
// name, the lowest depth wins.
Clip* Clip::childNamed(std::string_view name, bool caseSensitive) const {
    // Removed children still running unload handlers sort below every depth.
    for (const auto& [depth, object] : unloading_)
        if (object.clip && sameName(object.clip->name_, name, caseSensitive))
            return object.clip.get();
    for (const auto& [depth, object] : list_)
        if (object.clip && sameName(object.clip->name_, name, caseSensitive))
            return object.clip.get();
    return nullptr;
}

Clip* Clip::root() {
    Clip* clip = this;
    while (clip->parent_)
        clip = clip->parent_;
    return clip;
}

// The new name is charged before anything is stored, so on false the old name stays. A clip
// without an entry is renamed too, but the charge is then not kept beyond this call.
bool Clip::setName(std::string name) {
    DisplayObject* own = entry();
    CensusCharge held = own ? own->nameCharge : nullptr;
    if (!chargeCensus(census_, nameWeight(name.size(), ClipCensus::kClipNameCopies), held))
        return false;
    name_ = std::move(name);
    if (own) {
        // The name is held both here and in the clip, and the two must stay equal.
        own->placement.name = name_;
        own->nameCharge = std::move(held);
    }
    return true;
}

// Charges one copy, because only the placement's name changes here, whereas setName also sets the
// clip's own.
bool Clip::renameEntry(DisplayObject& entry, std::string name) {
    if (!chargeCensus(census_, nameWeight(name.size(), 1), entry.nameCharge))
        return false;
    entry.placement.name = std::move(name);
    return true;
}

Placement* Clip::placement() {
    if (!parent_)
        return nullptr;
    // The depth alone is not proof, since another object may have taken it, so the entry must hold
    // this very clip. The result points into the parent's list and must not be kept past changes
    // to it.
    const auto it = parent_->list_.find(depth_);
    if (it == parent_->list_.end() || it->second.clip.get() != this)
        return nullptr;
    return &it->second.placement;
}

void Clip::gotoFrameByScript(int frame, bool play, RunContext& ctx) {
    // A frame before the first is no frame: the playhead stays where it is.
    if (frame >= 0)
        gotoFrame(frame, ctx);
    // The play state is set even when the playhead did not move.
    playing_ = play;
}

// The spans are views that own nothing, so the movie's data must outlive them. A frame out of
// range gives an empty list.
std::vector<std::span<const std::uint8_t>> Clip::frameActionBlocks(int frame) const {
    std::vector<std::span<const std::uint8_t>> blocks;
    if (frame < 0 || frame >= static_cast<int>(timeline_.frames.size()))
        return blocks;
    for (const ControlTag& tag : timeline_.frames[static_cast<std::size_t>(frame)].tags)
        if (const auto* a = std::get_if<DoAction>(&tag))
            blocks.emplace_back(a->actions);
    return blocks;
}

} // namespace swf
