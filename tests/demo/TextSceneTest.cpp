// The text demo: a clock in the movie's own block font bound to a variable,
// a story typed on in a system font, and a Japanese line the system's
// Latin font lacks. A probe frame after the scene traces the clock and how
// much of the story shows.

#include "ProbedScene.h"
#include "swf/player/Player.h"
#include "tools/demo/DemoMovies.h"
#include "tools/demo/ScriptKit.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace glimmer::demo;
using glimmer::demo::test::kLeapDay2024;

struct Snapshot {
    std::string clock;
    std::string story;
};

std::vector<std::uint8_t> probe() {
    return Script()
        .trace("clock " + var("clock"))
        .trace("story " + var("storyField").get("text"))
        .bytes();
}

class TextScene : public glimmer::demo::test::ProbedScene {
  protected:
    void SetUp() override { start(textScene(), probe()); }

    Snapshot nextSnapshot() {
        snapshot_ = Snapshot{};
        playToProbe();
        return snapshot_;
    }

  private:
    void read(std::string_view line) override {
        if (line.starts_with("clock "))
            snapshot_.clock = line.substr(6);
        else if (line.starts_with("story "))
            snapshot_.story = line.substr(6);
        else
            ADD_FAILURE() << "unexpected trace: " << line;
    }

    Snapshot snapshot_;
};

TEST_F(TextScene, TheClockShowsTheWallClockAsHoursMinutesAndSeconds) {
    struct Case {
        double secondsIntoDay;
        const char* shown;
    };
    const Case cases[] = {{0, "00:00:00"},
                          {9 * 3600 + 5 * 60 + 7, "09:05:07"},
                          {23 * 3600 + 59 * 60 + 59, "23:59:59"}};
    for (const Case& c : cases) {
        now_ = kLeapDay2024 + c.secondsIntoDay * 1000.0 + 250.0;
        EXPECT_EQ(nextSnapshot().clock, c.shown);
    }
}

TEST_F(TextScene, TheStoryIsTypedOnAndStartsAgainOnceShownAWhile) {
    std::string longest;
    std::size_t previous = nextSnapshot().story.size();
    bool restarted = false;
    for (int probe = 0; probe < 400 && !restarted; ++probe) {
        const std::string story = nextSnapshot().story;
        if (story.size() < previous)
            restarted = true;
        else
            EXPECT_LE(story.size(), previous + 4) << "a few letters a frame";
        if (story.size() > longest.size())
            longest = story;
        previous = story.size();
    }
    EXPECT_TRUE(restarted);
    EXPECT_GT(longest.size(), 100u);
    EXPECT_TRUE(longest.starts_with("Every line")) << longest;
    EXPECT_TRUE(longest.ends_with("system.")) << longest;
}

swf::Surface render(swf::Player& player) {
    swf::Surface surface(player.stageWidth(), player.stageHeight());
    player.render(surface, swf::ScaleMode::ShowAll, swf::Quality::High);
    return surface;
}

// Pixels in the box that `wanted` picks out.
template <class Wanted>
int countIn(const swf::Surface& frame, int left, int top, int right, int bottom, Wanted wanted) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += wanted(frame.at(x, y)) ? 1 : 0;
    return count;
}

int channel(swf::Pixel p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

// The movie as the saver plays it: every field draws its text.
TEST(TextSceneMovie, DrawsTheClockTheStoryAndTheJapaneseLine) {
    swf::Player player;
    player.setAutoStart(true);
    player.setLoop(true);
    player.setWallClock([] { return kLeapDay2024 + 12 * 3600 * 1000.0; });
    const std::vector<std::uint8_t> bytes = textScene().bytes();
    ASSERT_TRUE(player.loadBytes(bytes)) << player.error();
    EXPECT_EQ(player.totalFrames(), 1);
    player.advance(std::chrono::seconds(4));
    const swf::Surface frame = render(player);
    const auto gold = [](swf::Pixel p) {
        return channel(p, 16) > 200 && channel(p, 8) > 150 && channel(p, 0) < 140;
    };
    const auto ivory = [](swf::Pixel p) {
        return channel(p, 16) > 200 && channel(p, 8) > 200 && channel(p, 0) > 170;
    };
    const auto white = [](swf::Pixel p) { return (p & 0xFFFFFF) == 0xFFFFFF; };
    const auto crimson = [](swf::Pixel p) {
        return channel(p, 16) > 100 && channel(p, 8) < 90 && channel(p, 0) < 100;
    };
    EXPECT_GT(countIn(frame, 40, 84, 600, 148, gold), 1500) << "the clock's digits";
    EXPECT_GT(countIn(frame, 40, 172, 600, 322, ivory), 1500) << "the story";
    // The bordered card is white, and the glyphs on it come from a font
    // that has them, though the field asks for a Latin one.
    EXPECT_GT(countIn(frame, 121, 391, 519, 429, white), 8000) << "the card";
    EXPECT_GT(countIn(frame, 121, 391, 519, 429, crimson), 600) << "the Japanese glyphs";
}

} // namespace
