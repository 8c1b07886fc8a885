#pragma once
// A running timeline: the root movie or one sprite instance. It owns its
// display list and its playhead, and keeps the children's playheads going.

#include "swf/player/ClipEvent.h"
#include "swf/player/DisplayObject.h"
#include "swf/player/RunContext.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace swf {

class Drawing;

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

    // One tick of this timeline and every timeline below it, in the
    // player's order: the newest timeline first, each getting its enterFrame
    // event and moving its playhead if it plays.
    void tick(RunContext& ctx);
    // This timeline's own part of a tick.
    void advance(RunContext& ctx);

    // Moves to `frame` (0-based, clamped) as the timeline would reach it:
    // forwards by running the frames in between without their actions;
    // backwards by running them again from the first frame, where an object
    // placed anew at the depth of an old one of the same kind and ratio
    // gives way to the old one. The target frame's actions are queued, unless
    // the frame asked for lies past the last one.
    void gotoFrame(int frame, RunContext& ctx);

    // A script's goto: like gotoFrame, then the playhead plays or stops. A
    // frame before the first leaves the playhead where it is.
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
    // False, keeping the old name, when the census has no room for it.
    bool setName(std::string name);
    // Renames the entry of a button or text field on this clip's list.
    bool renameEntry(DisplayObject& entry, std::string name);
    Depth depth() const { return depth_; }
    // The parent's entry for this clip: where its matrix and colour live.
    Placement* placement();
    // Where this clip's transform lives: the parent's entry for it, or for
    // the root one of its own. Null once the clip has left its parent.
    DisplayObject* entry();
    const DisplayObject* entry() const;

    // What scripts do to display lists (ScriptedDisplay.cpp). Depths are the
    // list's own (script depth + 16384).
    // A new instance of `sprite` (a Sprite character, or an empty clip when
    // null) named `name` at `depth` of this clip, replacing what was there;
    // null when none can be made. `prepare` sees the new clip before its
    // first frame places anything.
    using Prepare = std::function<void(Clip&)>;
    Clip* placeByScript(const Character* sprite, std::uint16_t characterId, const Movie* dictionary,
                        std::string name, Depth depth, RunContext& ctx,
                        const Prepare& prepare = {});
    // A copy of this clip beside it: same character, transform and colour.
    Clip* duplicateByScript(std::string name, Depth depth, RunContext& ctx,
                            const Prepare& prepare = {});
    // Takes this clip off its parent's list when a script may (depths from
    // 0 on); false when it stays.
    bool removeByScript(RunContext& ctx);
    // Moves this clip to `depth` of its parent, trading places with what is there.
    void swapDepthByScript(Depth depth, RunContext& ctx);
    // Puts another movie's root timeline (nothing, when null) in this clip's
    // place, keeping its name, depth and transform; returns the clip that
    // plays it, or null when this clip is no longer on a list.
    Clip* replaceContent(const Movie* movie, RunContext& ctx);
    const DisplayObject* objectAt(Depth depth) const;

    // Text fields on this clip's list (ScriptedTextField.cpp).
    // The field with this instance name (first by depth), or null.
    std::shared_ptr<TextField> fieldNamed(std::string_view name, bool caseSensitive = true) const;
    // The entry that shows `field`, or null once it has left the list.
    DisplayObject* entryOf(const TextField& field);
    // createTextField: an empty field named `name` at `depth` (the list's
    // own), `bounds` in its own twips, replacing what was there; null when
    // the census has no room for it.
    std::shared_ptr<TextField> createTextField(std::string name, Depth depth, const Rect& bounds,
                                               RunContext& ctx);
    // attachBitmap (ClipBitmaps.cpp): shows `bitmap` at `depth` (the list's
    // own), replacing what was there, unless the census has no room.
    void attachBitmap(std::shared_ptr<ScriptBitmap> bitmap, Depth depth, bool smoothing,
                      RunContext& ctx);
    // What the clips of this movie may hold between them.
    const std::shared_ptr<ClipCensus>& census() const { return census_; }
    // The highest depth in use, or nothing for an empty list.
    std::optional<Depth> highestDepth() const;
    // The entry that shows `button`, or null once it has left the list.
    DisplayObject* entryOf(const ButtonInstance& button);

    // What scripts drew on this clip, shown under its children; null until
    // they draw.
    const Drawing* drawing() const { return drawing_.get(); }
    Drawing& drawingForScript();

    // setMask (ClipMask.cpp): the clip whose shapes limit where this one
    // draws. A clip masks one other clip at most, and is not drawn while it
    // does. Null lifts the mask.
    void setScriptMask(Clip* mask);
    Clip* scriptMask() const;
    bool masksAnotherClip() const;
    // setMask with a text field of `parent`: the field's glyphs limit where
    // this clip draws, and the field is not drawn while it does.
    void setScriptMask(Clip& parent, const std::shared_ptr<TextField>& field);
    struct FieldMask {
        Clip* parent;
        TextField* field;
    };
    // The text field masking this clip, while it stands in its parent's list.
    std::optional<FieldMask> scriptMaskField() const;

    // The script object of this timeline; owned by the script machine.
    void* scriptObject() const { return scriptObject_; }
    void setScriptObject(void* object) { scriptObject_ = object; }

    // The sprite this timeline shows (0 for the root and empty clips) and the
    // movie whose dictionary holds it (null: the main movie).
    std::uint16_t characterId() const { return characterId_; }
    const Movie* dictionary() const { return dictionary_; }

    // The onClipEvent handlers its placement gave this clip.
    std::span<const ClipAction> clipActions() const { return clipActions_; }
    void setClipActions(std::span<const ClipAction> actions) { clipActions_ = actions; }
    bool hasHandlerFor(ClipEvent event) const;
    void queueEvent(ClipEvent event, RunContext& ctx);
    // Takes this timeline into the player's list of those that move each
    // frame; a timeline joins once, before its first frame.
    void joinActors(RunContext& ctx);

    // Takes the object at `depth` off the display list. A removed clip and
    // the clips below it get their unload events; one whose handlers still
    // have to run stays reachable by name until the frame ends.
    void removeChild(Depth depth, RunContext& ctx);
    bool removed() const { return removed_; }
    // A copy made by duplicateMovieClip takes over the static text its
    // original offered scripts (TextSnapshot): the original offers none.
    bool staticTextGivenAway() const { return staticTextGivenAway_; }
    // Where this clip would be dropped, as its last drag left it.
    std::shared_ptr<const Clip> dropTarget() const { return dropTarget_.lock(); }
    void setDropTarget(std::weak_ptr<const Clip> target) { dropTarget_ = std::move(target); }
    // Lets go of removed children that waited for their unload handlers.
    void releaseUnloaded() { unloading_.clear(); }

  private:
    // Ends whatever setMask set on this clip, clip or field.
    void liftScriptMask();
    void runFrame(int frame, bool withActions, RunContext& ctx);
    void place(const PlaceObject& place, RunContext& ctx);
    void modify(DisplayObject& object, const PlaceObject& place, RunContext& ctx);
    const Character* findCharacter(std::uint16_t id, RunContext& ctx, const Movie*& from) const;
    void rebuildTo(int frame, bool withActions, RunContext& ctx);
    void instantiate(std::uint16_t depth, const Placement& placement, RunContext& ctx,
                     std::span<const ClipAction> clipActions = {});
    // Marks this clip and those below it removed and queues their unload
    // events; true when some handler will run, so the clip must stay.
    bool unload(RunContext& ctx);
    // What becomes of an object taken off the display list.
    void discard(Depth depth, DisplayObject object, RunContext& ctx);
    bool wrapsAround() const;

    static constexpr int kMaxNesting = 64;
    // Sprites that place several copies of themselves multiply at every
    // level; the census bounds them.
    bool hasRoomForTimeline() const;

    const Timeline& timeline_;
    Clip* parent_;
    int nesting_;
    std::shared_ptr<ClipCensus> census_; // shared by the clips of this movie
    DisplayList list_;
    int current_ = -1;
    bool playing_ = true;
    bool loops_ = true;
    std::string name_;
    Depth depth_ = 0;
    void* scriptObject_ = nullptr;
    const Movie* dictionary_ = nullptr; // where this timeline's ids lead; null: the main movie
    std::unique_ptr<Drawing> drawing_;
    std::weak_ptr<Clip> scriptMask_;            // what masks this clip
    std::weak_ptr<Clip> masking_;               // what this clip masks
    std::weak_ptr<TextField> scriptMaskField_;  // a text field that masks this clip
    std::weak_ptr<Clip> scriptMaskFieldParent_; // and the clip it lies in
    std::unique_ptr<DisplayObject> rootEntry_;  // the root's transform, made when scripts touch it
    std::uint16_t characterId_ = 0;
    std::span<const ClipAction> clipActions_;
    bool removed_ = false;
    bool staticTextGivenAway_ = false;
    std::weak_ptr<const Clip> dropTarget_;
    bool joined_ = false;
    // Removed children waiting for their unload handlers, by their old depth.
    std::vector<std::pair<Depth, DisplayObject>> unloading_;
};

} // namespace swf
