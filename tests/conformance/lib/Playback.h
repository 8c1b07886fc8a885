#pragma once
// How the corpus harness plays a movie, for image and trace tests alike:
// loaded looping and started as a player starts a movie, then run one
// iteration after another.

#include "swf/player/Player.h"

#include <filesystem>
#include <string>

namespace glimmer::conformance {

// Loads `movie` into `player`; it loops and plays unless its first frame
// stops it. False with the player's reason when it cannot be read.
bool startCorpusMovie(swf::Player& player, const std::filesystem::path& movie, std::string& error);

// Iteration 1 is the first frame, which loading has entered; each later one
// runs one frame, or one tick of `tickMilliseconds` when the test counts
// ticks.
void playIteration(swf::Player& player, int iteration, bool countsTicks, double tickMilliseconds);

} // namespace glimmer::conformance
