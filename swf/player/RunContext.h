#pragma once
// State shared by every timeline while the player runs a frame.

#include "swf/format/Geometry.h"
#include "swf/format/Movie.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string_view>

namespace swf {

class Clip;

// Frame actions wait here until every timeline has moved, then run in order.
struct PendingActions {
    std::weak_ptr<Clip> clip; // the clip may be gone by the time they run
    std::span<const std::uint8_t> actions;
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
    // DoInitAction blocks run before the frame actions queued with them,
    // once per sprite definition.
    std::deque<PendingActions> initActions;
    std::set<std::uint16_t> initActionsRun;
    std::uint64_t tick = 0;
    bool changed = false; // something drawn may differ
    Rgba background{255, 255, 255, 255};
    std::function<void(std::string_view)> traceSink; // hears every traced line

    explicit RunContext(const Movie& m) : movie(m) {}

    void trace(std::string_view line) const {
        if (traceSink)
            traceSink(line);
    }
};

} // namespace swf
