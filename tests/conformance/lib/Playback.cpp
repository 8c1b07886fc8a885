#include "tests/conformance/lib/Playback.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace glimmer::conformance {

namespace {

// The corpus traces that read the date were taken with the clock at
// 2001-02-03 04:05:06 in a zone five hours and three quarters ahead of UTC
// that keeps no summer time; movies played here see the same.
constexpr double kReferenceNow = 981152406000.0;
constexpr const char* kReferenceZone = "<+0545>-05:45";

void useReferenceClock(swf::Player& player) {
    setenv("TZ", kReferenceZone, 1);
    tzset();
    player.setWallClock([] { return kReferenceNow; });
}

} // namespace

bool startCorpusMovie(swf::Player& player, const std::filesystem::path& movie, std::string& error) {
    useReferenceClock(player);
    player.setEndOnQuit(true); // the reference player ends with the movie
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
