#pragma once
// State shared by every timeline while the player runs a frame.

#include "swf/format/Geometry.h"
#include "swf/format/Movie.h"
#include "swf/player/ClipDrag.h"
#include "swf/player/ClipEvent.h"
#include "swf/player/FocusState.h"
#include "swf/player/LoadRequest.h"
#include "swf/player/PlayerSettings.h"
#include "swf/text/FontCatalog.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

namespace swf {

class ActionRunner;
class Clip;
struct ButtonInstance;

// Frame actions wait here until every timeline has moved, then run in order.
// An entry is either a block of actions or an event of the clip.
struct PendingActions {
    std::weak_ptr<Clip> clip; // the clip may be gone by the time they run
    std::span<const std::uint8_t> actions;
    std::optional<ClipEvent> event = std::nullopt;
    // Set for the event of a button of `clip` rather than of the clip.
    std::weak_ptr<ButtonInstance> button = {};
};

// A character another movie lends this one (ImportAssets), with the movie
// whose dictionary its own timeline refers to.
struct ImportedCharacter {
    const Movie* movie = nullptr;
    const Character* character = nullptr;
};

struct RunContext {
    const Movie& movie;
    std::map<std::uint16_t, ImportedCharacter> imports; // by the id this movie gives them
    std::deque<PendingActions> actions;
    // DoInitAction blocks (once per sprite definition) and initialize events
    // run before anything else queued; constructors come next.
    std::deque<PendingActions> initActions;
    std::deque<PendingActions> constructs;
    std::set<std::uint16_t> initActionsRun;
    // Every timeline in the order it was made; a frame visits the newest
    // first, so children move before the parents that placed them.
    std::vector<std::weak_ptr<Clip>> actors;
    // Timelines holding removed children whose unload handlers still have to
    // run; those children go for good when the frame ends.
    std::vector<std::weak_ptr<Clip>> unloading;
    // Runs event handlers and answers whether a clip has one.
    ActionRunner* runner = nullptr;
    // Unnamed instances are called "instance1", "instance2", … in the order made.
    std::uint32_t instanceCount = 0;
    std::uint64_t tick = 0;
    bool changed = false; // something drawn may differ
    Rgba background{255, 255, 255, 255};
    std::function<void(std::string_view)> traceSink; // hears every traced line
    PlayerSettings settings;
    FocusState focus;               // the keyboard focus and its rectangle
    std::optional<ClipDrag> drag;   // the clip startDrag made follow the pointer
    std::vector<LoadRequest> loads; // read once the frame's scripts are done
    std::vector<std::shared_ptr<const Movie>> loadedMovies; // what loaded clips play
    // The faces of embedded fonts text fields draw with, shared by the fields.
    std::shared_ptr<text::FontCatalog> fonts = std::make_shared<text::FontCatalog>();

    explicit RunContext(const Movie& m) : movie(m) {}

    void trace(std::string_view line) const {
        if (traceSink)
            traceSink(line);
    }
};

} // namespace swf
