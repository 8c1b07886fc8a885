#pragma once
// A running timeline: the root movie or one sprite instance. It owns its
// display list and its playhead, and keeps the children's playheads going.

#include "swf/player/DisplayObject.h"
#include "swf/player/RunContext.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace swf {

class Clip : public std::enable_shared_from_this<Clip> {
  public:
    Clip(const Timeline& timeline, Clip* parent);
    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    int totalFrames() const;
    int currentFrame() const { return current_; } // 0-based; -1 before the first
    bool playing() const { return playing_; }
    void play() { playing_ = true; }
    void stop() { playing_ = false; }

    // Whether the playhead goes back to the first frame after the last one.
    // Either way a timeline that really has one frame, or whose stream has no
    // end, stays on its last frame.
    void setLoops(bool loops) { loops_ = loops; }

    // Shows the first frame: its objects are placed and its actions queued.
    void enterFirstFrame(RunContext& ctx);

    // One tick: this playhead moves on if playing, then the children's.
    void tick(RunContext& ctx);

    // Moves to `frame` (0-based, clamped) as the timeline would reach it:
    // backwards by rebuilding from the first frame, keeping objects whose
    // depth and character still match; forwards by running the frames in
    // between without their actions. The target frame's actions are queued.
    void gotoFrame(int frame, RunContext& ctx);

    // A script's goto: like gotoFrame, then the playhead plays or stops.
    void gotoFrameByScript(int frame, bool play, RunContext& ctx);

    std::optional<int> frameOfLabel(std::string_view label) const;
    Clip* parent() const { return parent_; }
    Clip* root();
    // The child timeline with this instance name (first by depth).
    Clip* childNamed(std::string_view name, bool caseSensitive = true) const;
    const DisplayList& displayList() const { return list_; }
    const Timeline& timeline() const { return timeline_; }
    // The action blocks of one frame, in file order.
    std::vector<std::span<const std::uint8_t>> frameActionBlocks(int frame) const;

    // Instance name and depth in the parent; the root has neither.
    const std::string& name() const { return name_; }
    void setName(std::string name);
    std::uint16_t depth() const { return depth_; }
    // The parent's entry for this clip: where its matrix and colour live.
    Placement* placement();

    // The script object of this timeline; owned by the script machine.
    void* scriptObject() const { return scriptObject_; }
    void setScriptObject(void* object) { scriptObject_ = object; }

  private:
    void runFrame(int frame, bool withActions, RunContext& ctx);
    void place(const PlaceObject& place, RunContext& ctx);
    void remove(std::uint16_t depth, RunContext& ctx);
    void rebuildTo(int frame, RunContext& ctx);
    void instantiate(std::uint16_t depth, const Placement& placement, RunContext& ctx);
    bool wrapsAround() const;

    static constexpr int kMaxNesting = 64;
    // Sprites that place several copies of themselves multiply at every
    // level; past this many live timelines in a movie, further sprite
    // instances stay empty.
    static constexpr std::size_t kMaxClips = 10'000;

    const Timeline& timeline_;
    Clip* parent_;
    int nesting_;
    std::shared_ptr<std::size_t> population_; // live timelines of this movie, shared
    DisplayList list_;
    int current_ = -1;
    bool playing_ = true;
    bool loops_ = true;
    std::string name_;
    std::uint16_t depth_ = 0;
    void* scriptObject_ = nullptr;
    const Movie* dictionary_ = nullptr; // where this timeline's ids lead; null: the main movie
};

} // namespace swf
