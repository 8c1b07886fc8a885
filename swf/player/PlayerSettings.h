#pragma once
// What scripts read and set about the player as a whole rather than about
// one clip: the quality, the focus rectangle, the sound buffer, where the
// mouse is, and where the movie came from.

#include "swf/format/Geometry.h"

#include <string>

namespace swf {

enum class ScriptQuality { Low, Medium, High, Best };

struct PlayerSettings {
    ScriptQuality quality = ScriptQuality::High;
    bool focusRect = true;
    int soundBufferSeconds = 5;
    Point mouse;               // on the stage, in twips
    std::string url;           // the movie's address ("file:///…"), empty when read from memory
    int furthestRootFrame = 0; // exports are known from the frame that names them on
};

} // namespace swf
