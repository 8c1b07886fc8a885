#pragma once
// Plays a one-frame demo scene with a probe frame after it, in UTC and on a
// wall clock the test sets. The scene's first frame sets itself up once,
// however often the timeline comes back to it; each trip round the timeline
// ends at the probe, whose trace lines go to read().

#include "swf/player/Player.h"
#include "swf/writer/MovieWriter.h"
#include "tests/support/TimeZone.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <vector>

namespace glimmer::demo::test {

inline constexpr double kMillisecondsPerDay = 86400000.0;
inline constexpr double kLeapDay2024 = 19782 * kMillisecondsPerDay; // 2024-02-29 00:00 UTC

class ProbedScene : public ::testing::Test {
  protected:
    // Loads `scene` with a frame after it that runs `probe`.
    void start(swf::MovieWriter scene, const std::vector<std::uint8_t>& probe) {
        zone_.emplace("UTC0");
        scene.doAction(probe).showFrame();
        player_.setAutoStart(true);
        player_.setLoop(true);
        player_.setWallClock([this] { return now_; });
        player_.setTraceSink([this](std::string_view line) { read(line); });
        const std::vector<std::uint8_t> bytes = scene.bytes();
        ASSERT_TRUE(player_.loadBytes(bytes)) << player_.error();
        ASSERT_EQ(player_.totalFrames(), 2);
    }

    // Plays on until the probe has run once more.
    void playToProbe() {
        do {
            player_.runFrame();
        } while (player_.currentFrame() != 1);
    }

    virtual void read(std::string_view line) = 0;

    swf::Player player_;
    double now_ = kLeapDay2024;

  private:
    std::optional<TimeZoneScope> zone_;
};

} // namespace glimmer::demo::test
