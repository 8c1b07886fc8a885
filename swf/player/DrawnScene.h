#pragma once
// What a render of the stage draws, summarised object by object without
// drawing: who draws, a fingerprint of everything that decides its pixels,
// and the box of pixels it may touch. Two summaries taken a frame apart tell
// where the picture changed (SceneChanges.h), so only that is drawn again.

#include "swf/format/Geometry.h"
#include "swf/format/Movie.h"
#include "swf/player/Clip.h"
#include "swf/player/TextField.h"
#include "swf/render/PictureRect.h"
#include "swf/render/ShapeReach.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace swf {

struct DrawnItem {
    std::uint64_t who = 0;  // the object, the same while it stays on the stage
    std::uint64_t look = 0; // differs whenever what it draws may differ
    PictureRect box;        // every pixel it may touch
};

// How the stage is drawn, beyond its display lists.
struct SceneSettings {
    Matrix stageToDevice;                    // the fitted stage, as the render places it
    const TextField* focusedField = nullptr; // shows its caret and selection
    std::optional<Rect> focusRectangle;      // stage twips
    // Changes whenever a script may have changed a bitmap's pixels: what
    // draws a script's bitmap counts as changed with it.
    std::uint64_t scriptBitmaps = 0;
};

class SceneScanner {
  public:
    // The items of `root`'s picture in drawing order.
    std::vector<DrawnItem> scan(const Clip& root, const Movie& movie,
                                const SceneSettings& settings);

  private:
    class Walk;
    const Rect& boxOf(const Text& text, const Movie& movie);

    // Boxes of the movie's own characters, worked out once: they never change.
    const Movie* cachedFor_ = nullptr;
    render::ShapeReaches reaches_;
    std::unordered_map<const Text*, Rect> textBoxes_;
};

} // namespace swf
