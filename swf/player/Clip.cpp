#include "swf/player/Clip.h"

#include <algorithm>
#include <cctype>

namespace swf {

namespace {

template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

} // namespace

Clip::Clip(const Timeline& timeline, Clip* parent)
    : timeline_(timeline), parent_(parent), nesting_(parent ? parent->nesting_ + 1 : 0),
      population_(parent ? parent->population_ : std::make_shared<std::size_t>(0)) {
    ++*population_;
}

Clip::~Clip() {
    --*population_;
}

int Clip::totalFrames() const {
    return std::max<int>(1, static_cast<int>(timeline_.frames.size()));
}

bool Clip::wrapsAround() const {
    return loops_ && timeline_.frames.size() > 1 && timeline_.hasEndTag;
}

void Clip::enterFirstFrame(RunContext& ctx) {
    current_ = 0;
    runFrame(0, true, ctx);
    ctx.changed = true;
}

void Clip::tick(RunContext& ctx) {
    if (playing_) {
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
    // Children placed during this tick showed their first frame already.
    // Copy the handles first: a child's tick never changes this list, but
    // keep the walk independent of that.
    std::vector<std::shared_ptr<Clip>> children;
    for (auto& [depth, object] : list_)
        if (object.clip && object.bornAtTick != ctx.tick)
            children.push_back(object.clip);
    for (auto& child : children)
        child->tick(ctx);
}

void Clip::gotoFrame(int frame, RunContext& ctx) {
    frame = std::clamp(frame, 0, totalFrames() - 1);
    if (frame == current_)
        return;
    if (frame < current_) {
        rebuildTo(frame, ctx);
    } else {
        for (int f = current_ + 1; f < frame; ++f)
            runFrame(f, false, ctx);
        runFrame(frame, true, ctx);
    }
    current_ = frame;
    ctx.changed = true;
}

void Clip::runFrame(int frame, bool withActions, RunContext& ctx) {
    if (frame < 0 || frame >= static_cast<int>(timeline_.frames.size()))
        return;
    for (const ControlTag& tag : timeline_.frames[static_cast<std::size_t>(frame)].tags) {
        std::visit(Overloaded{
                       [&](const PlaceObject& p) { place(p, ctx); },
                       [&](const RemoveObject& r) { remove(r.depth, ctx); },
                       [&](const DoAction& a) {
                           if (withActions)
                               ctx.actions.push_back({weak_from_this(), a.actions});
                       },
                       // Only the movie's first background colour counts, and
                       // the player takes it at load.
                       [](const SetBackgroundColor&) {},
                       [&](const DoInitAction& a) {
                           if (withActions && ctx.initActionsRun.insert(a.spriteId).second)
                               ctx.initActions.push_back({weak_from_this(), a.actions});
                       },
                       [](const StartSound&) {},
                   },
                   tag);
    }
}

void Clip::place(const PlaceObject& p, RunContext& ctx) {
    auto it = list_.find(p.depth);
    if (p.move) {
        if (it == list_.end())
            return;
        Placement placement = it->second.placement;
        placement.update(p);
        if (p.characterId && *p.characterId != it->second.placement.characterId) {
            instantiate(p.depth, placement, ctx);
        } else {
            it->second.placement = placement;
            if (p.name && it->second.clip)
                it->second.clip->name_ = *p.name;
        }
        ctx.changed = true;
        return;
    }
    if (!p.characterId)
        return;
    Placement placement;
    placement.update(p);
    instantiate(p.depth, placement, ctx);
}

void Clip::remove(std::uint16_t depth, RunContext& ctx) {
    if (list_.erase(depth) > 0)
        ctx.changed = true;
}

void Clip::instantiate(std::uint16_t depth, const Placement& placement, RunContext& ctx) {
    DisplayObject object;
    object.placement = placement;
    // A timeline's ids name characters of the movie it came from.
    const Movie& home = dictionary_ ? *dictionary_ : ctx.movie;
    object.character = home.find(placement.characterId);
    const Movie* childDictionary = dictionary_;
    if (!object.character && !dictionary_) {
        if (const auto it = ctx.imports.find(placement.characterId); it != ctx.imports.end()) {
            object.character = it->second.character;
            childDictionary = it->second.movie;
        }
    }
    object.bornAtTick = ctx.tick;
    const auto* sprite = object.character ? std::get_if<Sprite>(object.character) : nullptr;
    // A sprite that places itself, directly or not, would nest without end.
    if (sprite && nesting_ < kMaxNesting && *population_ < kMaxClips) {
        object.clip = std::make_shared<Clip>(sprite->timeline, this);
        object.clip->name_ = placement.name;
        object.clip->depth_ = depth;
        object.clip->dictionary_ = childDictionary;
    }
    list_[depth] = std::move(object);
    ctx.changed = true;
    if (auto& clip = list_[depth].clip)
        clip->enterFirstFrame(ctx);
}

void Clip::rebuildTo(int frame, RunContext& ctx) {
    // What the timeline alone has at each depth once `frame` has run.
    std::map<std::uint16_t, Placement> wanted;
    for (int f = 0; f <= frame && f < static_cast<int>(timeline_.frames.size()); ++f) {
        for (const ControlTag& tag : timeline_.frames[static_cast<std::size_t>(f)].tags) {
            if (const auto* p = std::get_if<PlaceObject>(&tag)) {
                auto it = wanted.find(p->depth);
                if (p->move && it != wanted.end()) {
                    it->second.update(*p);
                } else if (!p->move && p->characterId) {
                    Placement placement;
                    placement.update(*p);
                    wanted[p->depth] = placement;
                }
            } else if (const auto* r = std::get_if<RemoveObject>(&tag)) {
                wanted.erase(r->depth);
            }
        }
    }
    for (auto it = list_.begin(); it != list_.end();) {
        auto match = wanted.find(it->first);
        if (match == wanted.end() || match->second.characterId != it->second.placement.characterId)
            it = list_.erase(it);
        else
            ++it;
    }
    for (const auto& [depth, placement] : wanted) {
        auto it = list_.find(depth);
        if (it != list_.end())
            it->second.placement = placement;
        else
            instantiate(depth, placement, ctx);
    }
    // The target frame's actions run as if it had been entered.
    if (frame >= 0 && frame < static_cast<int>(timeline_.frames.size()))
        for (const ControlTag& tag : timeline_.frames[static_cast<std::size_t>(frame)].tags)
            if (const auto* a = std::get_if<DoAction>(&tag))
                ctx.actions.push_back({weak_from_this(), a->actions});
    ctx.changed = true;
}

std::optional<int> Clip::frameOfLabel(std::string_view label) const {
    for (std::size_t f = 0; f < timeline_.frames.size(); ++f)
        for (const auto& name : timeline_.frames[f].labels)
            if (name.size() == label.size() &&
                std::equal(name.begin(), name.end(), label.begin(), [](char a, char b) {
                    return std::tolower(static_cast<unsigned char>(a)) ==
                           std::tolower(static_cast<unsigned char>(b));
                }))
                return static_cast<int>(f);
    return std::nullopt;
}

namespace {

bool sameName(std::string_view a, std::string_view b, bool caseSensitive) {
    if (caseSensitive)
        return a == b;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

Clip* Clip::childNamed(std::string_view name, bool caseSensitive) const {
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

void Clip::setName(std::string name) {
    name_ = std::move(name);
    if (Placement* entry = placement())
        entry->name = name_;
}

Placement* Clip::placement() {
    if (!parent_)
        return nullptr;
    const auto it = parent_->list_.find(depth_);
    if (it == parent_->list_.end() || it->second.clip.get() != this)
        return nullptr;
    return &it->second.placement;
}

void Clip::gotoFrameByScript(int frame, bool play, RunContext& ctx) {
    gotoFrame(frame, ctx);
    playing_ = play;
}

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
