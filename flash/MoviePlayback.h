#pragma once

// The running movie behind the control: the engine's player, the quality it is
// drawn at, and the frame timer that advances it by the time measured on the
// platform's clock between ticks. The timer is set for the moment the next frame
// falls due, so frames are entered on time without ticks in between.

#include "platform/Timer.h"
#include "swf/player/Player.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace glimmer::flash {

class MoviePlayback {
  public:
    // `onDisplayChanged` runs after a tick that changed what the stage shows.
    explicit MoviePlayback(std::function<void()> onDisplayChanged);
    ~MoviePlayback();
    MoviePlayback(const MoviePlayback&) = delete;
    MoviePlayback& operator=(const MoviePlayback&) = delete;

    // Replaces the movie with a local file. On failure the player is left empty,
    // never ready, and the timer stays off.
    bool Load(const std::string& path);

    swf::Player& Player() { return player_; }
    const swf::Player& Player() const { return player_; }

    swf::Quality Quality() const { return quality_; }
    void SetQuality(swf::Quality quality) { quality_ = quality; }

  private:
    void Tick();
    // Milliseconds from now until the next frame falls due.
    unsigned UntilNextFrame() const;

    swf::Player player_;
    swf::Quality quality_ = swf::Quality::High;
    std::unique_ptr<TTimer> timer_;
    std::function<void()> onDisplayChanged_;
    std::int64_t lastTickMs_ = 0;
    // Time handed to the player since the movie was loaded.
    std::int64_t playedMs_ = 0;
};

} // namespace glimmer::flash
