#pragma once

// The running movie behind the control: the engine's player and the quality
// it is drawn at.

#include "swf/player/Player.h"

#include <string>

namespace glimmer::flash {

class MoviePlayback {
  public:
    // Loads a local file; on failure the player is left empty and never ready.
    bool Load(const std::string& path);

    swf::Player& Player() { return player_; }
    const swf::Player& Player() const { return player_; }

    swf::Quality Quality() const { return quality_; }
    void SetQuality(swf::Quality quality) { quality_ = quality; }

  private:
    swf::Player player_;
    swf::Quality quality_ = swf::Quality::High;
};

} // namespace glimmer::flash
