#include "tests/conformance/lib/Playback.h"

#include <chrono>
#include <cmath>

namespace glimmer::conformance {

bool startCorpusMovie(swf::Player& player, const std::filesystem::path& movie, std::string& error) {
    player.setAutoStart(true);
    player.setLoop(true);
    if (!player.load(movie.string())) {
        error = player.error();
        return false;
    }
    return true;
}

void playIteration(swf::Player& player, int iteration, bool countsTicks, double tickMilliseconds) {
    if (iteration == 1)
        return;
    if (countsTicks && tickMilliseconds > 0)
        player.advance(std::chrono::microseconds(std::llround(tickMilliseconds * 1000)));
    else
        player.runFrame();
}

} // namespace glimmer::conformance
