#pragma once

// The last rendered picture of the stage, kept until the movie shows something
// new or the way it is drawn changes, so repaints without a new frame cost one
// blit and no rendering.

#include "swf/player/Player.h"
#include "swf/render/Surface.h"

#include <cstdint>
#include <optional>

namespace glimmer::flash {

struct StageLook {
    // The whole picture in device pixels, and where the kept part starts.
    swf::Viewport view;
    // The kept part's size: only what shows is rendered and held.
    int width = 0;
    int height = 0;
    swf::ScaleMode scale = swf::ScaleMode::ShowAll;
    swf::Quality quality = swf::Quality::High;
    std::optional<swf::Rgba> background; // none: the movie's own
    friend bool operator==(const StageLook&, const StageLook&) = default;
};

class StageImage {
  public:
    // The stage as `look` asks, rendered again only when needed.
    const swf::Surface& Update(swf::Player& player, const StageLook& look);
    // The next Update renders whatever the version says (a new movie restarts it).
    void Forget() { rendered_.reset(); }

  private:
    struct Rendered {
        StageLook look;
        std::uint64_t version = 0;
    };

    swf::Surface surface_;
    std::optional<Rendered> rendered_;
};

} // namespace glimmer::flash
