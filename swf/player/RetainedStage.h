#pragma once
// A picture of the stage kept from one frame to the next and brought up to
// date by drawing again only where it changed.

#include "swf/player/DrawnScene.h"
#include "swf/player/Player.h"
#include "swf/player/Viewport.h"
#include "swf/render/PictureRect.h"
#include "swf/render/Surface.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace swf {

// Everything besides the movie's display lists that decides the picture.
struct PictureSetup {
    Viewport view;
    int width = 0; // the target's size
    int height = 0;
    ScaleMode mode = ScaleMode::ShowAll;
    Quality quality = Quality::High;
    Rgba outside;
    Rgba stage;
    Rect stageBox; // the movie's stage, twips
    const void* movie = nullptr;
    friend bool operator==(const PictureSetup&, const PictureSetup&) = default;
};

class RetainedStage {
  public:
    using Scan = std::function<std::vector<DrawnItem>()>;
    // Draws the part of the picture that the viewport names into the surface.
    using Draw = std::function<void(Surface&, const Viewport&)>;

    // Brings `target` up to date and returns the rectangles drawn again:
    // all of it when the setup changed or nothing was kept, none when
    // `version` says nothing changed, else where the scans differ.
    // `target` must be the surface the previous call drew.
    std::vector<PictureRect> update(Surface& target, const PictureSetup& setup,
                                    std::uint64_t version, const Scan& scan, const Draw& draw);
    // The next update draws everything.
    void forget() { kept_.reset(); }

  private:
    struct Kept {
        PictureSetup setup;
        std::uint64_t version = 0;
        std::vector<DrawnItem> items;
    };

    static void drawPart(Surface& target, const PictureSetup& setup, const PictureRect& part,
                         const Draw& draw);

    std::optional<Kept> kept_;
};

} // namespace swf
