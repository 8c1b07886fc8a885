// The scripted demo: its sparks and clock move only by script, so the test
// plays the movie with a probe frame after the scene. The probe traces every
// spark's place and the hands' turn; the scene's first frame sets itself up
// once, however often the timeline comes back to it.

#include "ProbedScene.h"
#include "swf/player/Player.h"
#include "tools/demo/DemoMovies.h"
#include "tools/demo/ScriptKit.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace glimmer::demo;
using glimmer::demo::test::kLeapDay2024;

struct Place {
    double x = 0, y = 0;
};

// What one probe frame saw.
struct Snapshot {
    std::map<std::string, Place> sparks;
    double secondHand = NAN, minuteHand = NAN, hourHand = NAN; // degrees, 0 up to 360
};

double clockwise(double degrees) {
    return std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
}

// Looks for sparks by name up to twice as many as the scene should make, so
// a scene that makes too many shows it too. (A for-in over the field would
// be simpler, but the engine does not list a clip's children there yet.)
std::vector<std::uint8_t> probe() {
    const Expr name = "spark" + var("index");
    const Expr spark = var("field").at(name);
    const Script lookForSpark =
        Script()
            .when(typeOf(spark) == "movieclip",
                  Script().trace("spark " + name + " " + spark.get("_x") + " " + spark.get("_y")))
            .assign("index", var("index") + 1);
    return Script()
        .assign("index", 0)
        .repeatWhile(var("index") < 2 * kScriptSceneSparks, lookForSpark)
        .trace("hands " + var("secondHand").get("_rotation") + " " +
               var("minuteHand").get("_rotation") + " " + var("hourHand").get("_rotation"))
        .bytes();
}

class ScriptScene : public glimmer::demo::test::ProbedScene {
  protected:
    void SetUp() override { start(scriptScene(), probe()); }

    // Plays on to the next probe frame and returns what it saw.
    Snapshot nextSnapshot() {
        snapshot_ = Snapshot{};
        playToProbe();
        return snapshot_;
    }

    // Plays `count` probes on and returns the last.
    Snapshot snapshotAfter(int count) {
        Snapshot last;
        for (int i = 0; i < count; ++i)
            last = nextSnapshot();
        return last;
    }

  private:
    void read(std::string_view line) override {
        std::istringstream in{std::string(line)};
        std::string kind;
        in >> kind;
        if (kind == "spark") {
            std::string name;
            Place place;
            in >> name >> place.x >> place.y;
            snapshot_.sparks[name] = place;
        } else if (kind == "hands") {
            in >> snapshot_.secondHand >> snapshot_.minuteHand >> snapshot_.hourHand;
            snapshot_.secondHand = clockwise(snapshot_.secondHand);
            snapshot_.minuteHand = clockwise(snapshot_.minuteHand);
            snapshot_.hourHand = clockwise(snapshot_.hourHand);
        } else {
            ADD_FAILURE() << "unexpected trace: " << line;
        }
    }

    Snapshot snapshot_;
};

TEST_F(ScriptScene, SparksGrowAFewAFrameToTheirFullCountAndStayThere) {
    const std::size_t first = nextSnapshot().sparks.size();
    EXPECT_GT(first, 0u);
    EXPECT_LT(first, static_cast<std::size_t>(kScriptSceneSparks));
    const std::size_t second = nextSnapshot().sparks.size();
    EXPECT_GT(second, first);
    EXPECT_EQ(snapshotAfter(30).sparks.size(), static_cast<std::size_t>(kScriptSceneSparks));
    const Snapshot later = snapshotAfter(150);
    EXPECT_EQ(later.sparks.size(), static_cast<std::size_t>(kScriptSceneSparks));
    for (int i = 0; i < kScriptSceneSparks; ++i)
        EXPECT_TRUE(later.sparks.contains("spark" + std::to_string(i))) << i;
}

TEST_F(ScriptScene, SparksDriftUpwardsOnTheStage) {
    const Snapshot before = snapshotAfter(30);
    const Snapshot after = nextSnapshot();
    ASSERT_EQ(before.sparks.size(), after.sparks.size());
    int moved = 0, rose = 0;
    for (const auto& [name, place] : after.sparks) {
        const Place& was = before.sparks.at(name);
        moved += (place.x != was.x || place.y != was.y) ? 1 : 0;
        rose += place.y < was.y ? 1 : 0;
        EXPECT_GE(place.x, -40.0) << name;
        EXPECT_LE(place.x, 680.0) << name;
        EXPECT_GE(place.y, -40.0) << name;
        EXPECT_LE(place.y, 520.0) << name;
    }
    EXPECT_EQ(moved, kScriptSceneSparks);
    EXPECT_GT(rose, kScriptSceneSparks * 9 / 10);
}

// A spark that leaves the top or fades out starts again below the stage.
TEST_F(ScriptScene, SparksThatGoAreBornAgainAtTheBottom) {
    Snapshot before = snapshotAfter(30);
    std::set<std::string> reborn;
    for (int probe = 0; probe < 200; ++probe) {
        const Snapshot after = nextSnapshot();
        for (const auto& [name, place] : after.sparks) {
            if (place.y > before.sparks.at(name).y + 50.0 && place.y > 440.0)
                reborn.insert(name);
        }
        before = after;
    }
    EXPECT_GT(reborn.size(), static_cast<std::size_t>(kScriptSceneSparks / 2));
}

TEST_F(ScriptScene, HandsShowTheWallClockTime) {
    struct Case {
        int hours, minutes, seconds;
        double second, minute, hour; // degrees clockwise from twelve
    };
    const Case cases[] = {
        {0, 0, 0, 0.0, 0.0, 0.0},
        {10, 8, 37, 222.0, 51.7, 304.308333},
        {15, 45, 30, 180.0, 273.0, 112.75},
        {23, 59, 59, 354.0, 359.9, 359.991667},
    };
    for (const Case& c : cases) {
        now_ = kLeapDay2024 + ((c.hours * 60.0 + c.minutes) * 60.0 + c.seconds) * 1000.0 + 250.0;
        const Snapshot seen = nextSnapshot();
        const std::string time = std::to_string(c.hours) + ":" + std::to_string(c.minutes) + ":" +
                                 std::to_string(c.seconds);
        EXPECT_NEAR(seen.secondHand, c.second, 1e-3) << time;
        EXPECT_NEAR(seen.minuteHand, c.minute, 1e-3) << time;
        EXPECT_NEAR(seen.hourHand, c.hour, 1e-3) << time;
    }
}

swf::Surface render(swf::Player& player) {
    swf::Surface surface(player.stageWidth(), player.stageHeight());
    player.render(surface, swf::ScaleMode::ShowAll, swf::Quality::High);
    return surface;
}

int red(swf::Pixel p) {
    return static_cast<int>((p >> 16) & 0xFF);
}
int green(swf::Pixel p) {
    return static_cast<int>((p >> 8) & 0xFF);
}
int blue(swf::Pixel p) {
    return static_cast<int>(p & 0xFF);
}

bool violet(swf::Pixel p) {
    return red(p) > 110 && blue(p) > 170 && green(p) < red(p) - 30;
}
bool cyan(swf::Pixel p) {
    return blue(p) > 170 && green(p) > 140 && red(p) < green(p) - 50;
}

// The movie as the screen saver plays it, without the probe: one timeline
// frame and a clock stopped at one time, so whatever changes on screen is a
// spark a script moved.
TEST(ScriptSceneMovie, DrawsVioletAndCyanSparksAroundTheClockThatKeepMoving) {
    swf::Player player;
    player.setAutoStart(true);
    player.setLoop(true);
    player.setWallClock([] { return kLeapDay2024; });
    const std::vector<std::uint8_t> bytes = scriptScene().bytes();
    ASSERT_TRUE(player.loadBytes(bytes)) << player.error();
    EXPECT_EQ(player.totalFrames(), 1);
    EXPECT_EQ(player.stageWidth(), 640);
    EXPECT_EQ(player.stageHeight(), 480);
    player.advance(std::chrono::seconds(3));
    const swf::Surface frame = render(player);
    // Away from the clock (centred at 320, 262, its glow 175 pixels round)
    // and below the title only sparks are drawn.
    int violetSparks = 0, cyanSparks = 0;
    for (int y = 80; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (std::hypot(x - 320.0, y - 262.0) < 180.0)
                continue;
            const swf::Pixel p = frame.pixels[static_cast<std::size_t>(y * frame.width + x)];
            violetSparks += violet(p) ? 1 : 0;
            cyanSparks += cyan(p) ? 1 : 0;
        }
    }
    EXPECT_GT(violetSparks, 100);
    EXPECT_GT(cyanSparks, 60);

    player.advance(std::chrono::seconds(20));
    const swf::Surface later = render(player);
    player.advance(std::chrono::milliseconds(500));
    EXPECT_NE(render(player).pixels, later.pixels) << "the sparks stopped";
}

} // namespace
