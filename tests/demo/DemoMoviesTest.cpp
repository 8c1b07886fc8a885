/*
 * Builds the demo movies in memory, plays them and checks what a viewer would notice: their
 * length, that they move, that they stop on the last frame and which colour prevails. Other tests
 * parse the movies to see which kinds of character they use, and write them to a temporary folder
 * to check the file names and the error report. Movies with a single frame are left out where a
 * test depends on the timeline.
 */
#include "tools/demo/DemoMovies.h"

#include "swf/format/Parse.h"
#include "swf/player/Player.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <variant>

namespace {

using glimmer::demo::demoMovies;

// Returns a path with nothing at it: leftovers are removed and the folder is not created, which
// leaves that to the caller or to the code under test.
std::filesystem::path freshFolder(const std::string& name) {
    const auto folder =
        std::filesystem::temp_directory_path() /
        (name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(folder);
    return folder;
}

// Loads a demo into a player that starts by itself and loops. With looping on, only the movie's
// own stop can end it, which the test for the last frame relies on. A failed load is reported and
// the player is returned all the same.
std::unique_ptr<swf::Player> playerFor(const glimmer::demo::DemoMovie& demo) {
    auto player = std::make_unique<swf::Player>();
    player->setAutoStart(true);
    player->setLoop(true);
    const std::vector<std::uint8_t> bytes = demo.build().bytes();
    EXPECT_TRUE(player->loadBytes(bytes)) << demo.fileName << ": " << player->error();
    return player;
}

// The movies whose timeline makes the motion; the scripted and the text one
// have a single frame and play on (their own tests are in ScriptSceneTest.cpp
// and TextSceneTest.cpp).
std::vector<glimmer::demo::DemoMovie> timelineMovies() {
    std::vector<glimmer::demo::DemoMovie> movies;
    for (const auto& demo : demoMovies()) {
        // Movies are told apart by their build function. Another demo with a single frame would
        // have to be left out here too, or it would fail the check for a length of three to ten
        // seconds.
        if (demo.build != &glimmer::demo::scriptScene && demo.build != &glimmer::demo::textScene)
            movies.push_back(demo);
    }
    return movies;
}

// Draws the current frame at the movie's own stage size. The callers look only for a change or a
// mean colour, so low quality is enough.
swf::Surface render(swf::Player& player) {
    swf::Surface surface(player.stageWidth(), player.stageHeight());
    player.render(surface, swf::ScaleMode::ShowAll, swf::Quality::Low);
    return surface;
}

// Mean of the red, green and blue channels over the whole frame.
std::array<double, 3> meanColour(const swf::Surface& surface) {
    std::array<double, 3> sum{};
    // Red sits in bits 16 to 23, green in 8 to 15 and blue in the lowest eight; alpha is left out.
    // A pixel of 0xFF102030 adds 16, 32 and 48.
    for (const swf::Pixel p : surface.pixels) {
        sum[0] += (p >> 16) & 0xFF;
        sum[1] += (p >> 8) & 0xFF;
        sum[2] += p & 0xFF;
    }
    for (double& channel : sum) {
        // The surface needs at least one pixel, or this would divide zero by zero and give NaN.
        channel /= static_cast<double>(surface.pixels.size());
    }
    return sum;
}

TEST(DemoMovies, PlayAFewSecondsAndRestOnTheirLastFrame) {
    for (const auto& demo : timelineMovies()) {
        const auto player = playerFor(demo);
        // The length of one pass: 120 frames at 24 fps would last 5 seconds.
        const double seconds = player->totalFrames() / player->frameRate();
        EXPECT_GE(seconds, 3.0) << demo.fileName;
        EXPECT_LE(seconds, 10.0) << demo.fileName;
        EXPECT_EQ(player->stageWidth(), 640) << demo.fileName;
        // Twenty seconds is twice the longest length allowed above, so the end has been reached
        // whatever the movie. Frames count from 0, which makes totalFrames() - 1 the last one.
        player->advance(std::chrono::seconds(20));
        EXPECT_EQ(player->currentFrame(), player->totalFrames() - 1) << demo.fileName;
        EXPECT_FALSE(player->isPlaying()) << demo.fileName << " loops on although it should stop";
    }
}

TEST(DemoMovies, AreAnimated) {
    // The movies with a single frame take part as well: their picture has to change although the
    // timeline has no other frame to go to.
    for (const auto& demo : demoMovies()) {
        const auto player = playerFor(demo);
        const swf::Surface first = render(*player);
        player->advance(std::chrono::milliseconds(2000));
        EXPECT_NE(render(*player).pixels, first.pixels) << demo.fileName;
    }
}

// Warm, green, blue: a glance at a screenshot tells which movie plays.
TEST(DemoMovies, EachHasItsOwnDominantColourInNameOrder) {
    const auto movies = timelineMovies();
    // The index i below stands for the movie and for its colour channel at once, so there must be
    // exactly three; a fourth movie would read past the end of the means.
    ASSERT_EQ(movies.size(), 3u);
    for (std::size_t i = 0; i < movies.size(); ++i) {
        const auto player = playerFor(movies[i]);
        player->advance(std::chrono::milliseconds(2500));
        const auto mean = meanColour(render(*player));
        for (std::size_t other = 0; other < 3; ++other) {
            if (other != i) {
                // Movie 0 has to lean to red, movie 1 to green and movie 2 to blue, by more than
                // 10 on the scale of 0 to 255.
                EXPECT_GT(mean[i], mean[other] + 10.0)
                    << demoMovies()[i].fileName << " channel " << i << " against " << other;
            }
        }
    }
}

TEST(DemoMovies, TogetherShowEveryKindOfCharacter) {
    // The flags gather over all the demos and stay set once found, so no single movie has to
    // contain every kind.
    bool gradient = false, morph = false, text = false, font = false, bitmap = false,
         sprite = false, mask = false;
    for (const auto& demo : demoMovies()) {
        const auto parsed = swf::parseMovie(demo.build().bytes());
        ASSERT_TRUE(parsed) << parsed.error;
        // GoogleTest evaluates the streamed message only when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(parsed.movie->warnings.empty())
            << demo.fileName << ": " << parsed.movie->warnings.front();
        for (const auto& [id, character] : parsed.movie->characters) {
            if (const auto* shape = std::get_if<swf::Shape>(&character)) {
                for (const auto& fill : shape->fills) {
                    gradient = gradient || fill.isGradient();
                }
            }
            morph = morph || std::holds_alternative<swf::MorphShape>(character);
            text = text || std::holds_alternative<swf::Text>(character);
            font = font || std::holds_alternative<swf::Font>(character);
            bitmap = bitmap || std::holds_alternative<swf::Bitmap>(character);
            sprite = sprite || std::holds_alternative<swf::Sprite>(character);
        }
        for (const auto& frame : parsed.movie->timeline.frames) {
            for (const auto& tag : frame.tags) {
                // A mask is not a character but a placement with a clip depth, so it is looked for
                // in the tags of the main timeline.
                const auto* place = std::get_if<swf::PlaceObject>(&tag);
                mask = mask || (place != nullptr && place->clipDepth.has_value());
            }
        }
    }
    // On failure the flags print as seven digits in this order: 1101111 would mean that only text
    // is missing.
    EXPECT_TRUE(gradient && morph && text && font && bitmap && sprite && mask)
        << gradient << morph << text << font << bitmap << sprite << mask;
}

TEST(DemoMovies, WritesTheFilesInPlayingOrder) {
    const auto folder = freshFolder("glimmer-demo");
    std::string error;
    // Neither the folder nor "nested" exists yet, so the writer has to create both levels.
    ASSERT_TRUE(glimmer::demo::writeDemoMovies(folder / "nested", error)) << error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "nested")) {
        names.push_back(entry.path().filename().string());
        EXPECT_TRUE(swf::loadMovieFile(entry.path())) << entry.path();
    }
    // A directory is listed in no fixed order. Sorted, the numbers at the front of the names give
    // the playing order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"01-gradients.swf", "02-morphs.swf",
                                               "03-bitmaps.swf", "04-scripts.swf", "05-text.swf"}));
    std::filesystem::remove_all(folder);
}

TEST(DemoMovies, AFolderThatCannotBeMadeIsReported) {
    const auto folder = freshFolder("glimmer-demo-blocked");
    std::filesystem::create_directories(folder);
    // A plain file stands where a parent folder is needed, so "demo" cannot be created below it.
    std::ofstream(folder / "file") << "in the way";
    std::string error;
    EXPECT_FALSE(glimmer::demo::writeDemoMovies(folder / "file" / "demo", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    // The file in the way has to keep its content: the writer must not replace it to make room for
    // its folder.
    std::ifstream kept(folder / "file");
    std::string content;
    std::getline(kept, content);
    EXPECT_EQ(content, "in the way");
    std::filesystem::remove_all(folder);
}

} // namespace
