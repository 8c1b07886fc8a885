#pragma once

// The last rendered picture of the stage, kept from frame to frame: a new
// frame draws again only what changed, and repaints without a new frame cost
// one blit and no rendering.

#include "swf/render/PictureRect.h"
#include "swf/player/Player.h"
#include "swf/render/Surface.h"

#include <optional>
#include <vector>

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
    // Brings the image up to the stage as `look` asks, drawing again where it
    // changed; returns the parts drawn again.
    std::vector<swf::PictureRect> Update(swf::Player& player, const StageLook& look);
    const swf::Surface& Image() const { return surface_; }
    // Draws again what changed since the last update, with the last look;
    // returns the parts of the image drawn again. Nothing before a look is
    // known.
    std::vector<swf::PictureRect> Refresh(swf::Player& player);
    // The next update draws everything (a new movie).
    void Forget();
    const std::optional<StageLook>& Look() const { return look_; }

  private:
    std::vector<swf::PictureRect> Draw(swf::Player& player);

    swf::Surface surface_;
    std::optional<StageLook> look_;
    bool whole_ = true; // the surface holds nothing the player drew
};

} // namespace glimmer::flash
