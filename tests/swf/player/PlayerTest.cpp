/*
 * Drives a Player through its public calls: load a movie built in code, start it or let it start
 * itself, pass time with advance(), then look at the frame, the playing state and the display
 * version. Time is given by the tests, not by a clock, so at the fixture's 10 frames a second 100
 * ms is exactly one frame. Frame numbers count from 0. Actions on a frame run as the playhead
 * enters it, which for the first frame is during the load when auto start is on.
 */
#include "swf/player/Player.h"

#include "MovieFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace swf;
using namespace swf::test;
using namespace std::chrono_literals;

namespace {

// The shape stands one pixel (20 twips) further right on each frame, so each step gives a
// different picture.
std::shared_ptr<Movie> fiveFrames() {
    return movie({frame({placeNew(1, 1)}), frame({moveTo(1, 20)}), frame({moveTo(1, 40)}),
                  frame({moveTo(1, 60)}), frame({moveTo(1, 80)})});
}

TEST(Player, StartsEmpty) {
    Player player;
    EXPECT_LT(player.readyState(), Player::kReadyStateLoaded);
    EXPECT_EQ(player.totalFrames(), 0);
    EXPECT_FALSE(player.isPlaying());
    // advance() returns how many frames it ran; without a movie, time passes and none do.
    EXPECT_EQ(player.advance(1s), 0);
}

TEST(Player, RefusesWhatIsNotAMovieWithAOneLineReason) {
    const auto dir = std::filesystem::temp_directory_path() / "glimmer_player_test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "text.swf") << "this is not a movie";
    // Three ways to fail: nothing at the path, a directory instead of a file, and a file with the
    // wrong contents.
    const std::string inputs[] = {(dir / "missing.swf").string(), dir.string(),
                                  (dir / "text.swf").string()};
    for (const auto& path : inputs) {
        Player player;
        // A good movie goes in first, so the checks below show that a failed load also drops the
        // old one: 0 frames, not 5.
        ASSERT_TRUE(player.loadMovie(fiveFrames()));
        EXPECT_FALSE(player.load(path)) << path;
        EXPECT_LT(player.readyState(), Player::kReadyStateLoaded) << path;
        EXPECT_EQ(player.totalFrames(), 0) << path;
        EXPECT_FALSE(player.error().empty()) << path;
        EXPECT_EQ(player.error().find('\n'), std::string::npos) << path;
    }
    // A valid signature and version, but a file length of 1 (low byte first), less than the 8
    // bytes of the header itself.
    const std::uint8_t junk[] = {'F', 'W', 'S', 9, 1, 0, 0, 0};
    Player player;
    EXPECT_FALSE(player.loadBytes(junk));
    EXPECT_LT(player.readyState(), Player::kReadyStateLoaded);
    std::filesystem::remove_all(dir);
}

TEST(Player, ALoadedMovieIsReadyOnItsFirstFramePaused) {
    Player player;
    ASSERT_TRUE(player.loadMovie(fiveFrames()));
    EXPECT_EQ(player.readyState(), Player::kReadyStateLoaded);
    EXPECT_EQ(player.totalFrames(), 5);
    EXPECT_EQ(player.currentFrame(), 0);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.stageWidth(), 100);
    EXPECT_EQ(player.frameRate(), 10.0);
    player.advance(1s);
    EXPECT_EQ(player.currentFrame(), 0) << "paused until play()";
}

TEST(Player, AutoStartPlaysUnlessTheFirstFrameStops) {
    Player player;
    player.setAutoStart(true);
    ASSERT_TRUE(player.loadMovie(fiveFrames()));
    EXPECT_TRUE(player.isPlaying());
    // The auto start setting outlives the first load. This movie's stop action has already run
    // when loadMovie returns, so the player is not playing even before time passes.
    ASSERT_TRUE(player.loadMovie(movie({frame({actions(kStop)}), frame({})})));
    EXPECT_FALSE(player.isPlaying());
}

TEST(Player, PlaysAtTheMovieRateAndLoops) {
    Player player;
    ASSERT_TRUE(player.loadMovie(fiveFrames()));
    player.play();
    // Two frames run and 50 ms are left over. Added to the next 350 ms they make four frames,
    // where 350 ms alone would give three.
    EXPECT_EQ(player.advance(250ms), 2);
    EXPECT_EQ(player.currentFrame(), 2);
    EXPECT_EQ(player.advance(350ms), 4); // 600 ms: frame 6 wraps to 1
    EXPECT_EQ(player.currentFrame(), 1);
    EXPECT_TRUE(player.isPlaying());
}

TEST(Player, WithoutLoopingStopsOnTheLastFrame) {
    Player player;
    player.setLoop(false);
    ASSERT_TRUE(player.loadMovie(fiveFrames()));
    player.play();
    // Time for twenty frames, but playback ends at index 4 and the rest is dropped.
    player.advance(2s);
    EXPECT_EQ(player.currentFrame(), 4);
    EXPECT_FALSE(player.isPlaying());
    // Having stopped at the end does not block the player: moved back and started again, it runs
    // on from there.
    player.gotoFrame(1);
    player.play();
    player.advance(100ms);
    EXPECT_EQ(player.currentFrame(), 2);
}

TEST(Player, StopKeepsTheFrameAndPlayContinuesFromIt) {
    Player player;
    ASSERT_TRUE(player.loadMovie(fiveFrames()));
    player.play();
    player.advance(200ms);
    player.stop();
    // Time that passes while stopped must not be saved up, or the 100 ms after play() would run
    // more than the one frame expected below.
    player.advance(1s);
    EXPECT_EQ(player.currentFrame(), 2);
    EXPECT_FALSE(player.isPlaying());
    player.play();
    player.advance(100ms);
    EXPECT_EQ(player.currentFrame(), 3);
}

TEST(Player, GotoFrameMovesThePlayheadAndClamps) {
    Player player;
    ASSERT_TRUE(player.loadMovie(fiveFrames()));
    // Jumps go forwards, backwards and past both ends: 120 lands on the last index, 4, and -1 on
    // 0.
    const struct {
        int to, expected;
    } cases[] = {{3, 3}, {1, 1}, {0, 0}, {4, 4}, {120, 4}, {-1, 0}};
    for (const auto& c : cases) {
        player.gotoFrame(c.to);
        EXPECT_EQ(player.currentFrame(), c.expected) << "goto " << c.to;
    }
    EXPECT_FALSE(player.isPlaying());
}

TEST(Player, DisplayVersionGrowsOnlyWhenThePictureMayChange) {
    Player player;
    ASSERT_TRUE(player.loadMovie(fiveFrames()));
    const auto loaded = player.displayVersion();
    player.advance(1s); // paused: nothing moves
    EXPECT_EQ(player.displayVersion(), loaded);
    player.play();
    player.advance(100ms);
    const auto moved = player.displayVersion();
    EXPECT_GT(moved, loaded);
    // A jump counts as a change as well, not just frames reached by playing.
    player.gotoFrame(0);
    EXPECT_GT(player.displayVersion(), moved);

    Player still;
    still.setAutoStart(true);
    ASSERT_TRUE(still.loadMovie(movie({frame({placeNew(1, 1)})})));
    const auto before = still.displayVersion();
    // Five seconds are fifty frame times, but a single frame looping onto itself leaves the
    // picture as it was, so a host can skip the redraw.
    still.advance(5s);
    EXPECT_EQ(still.displayVersion(), before) << "one frame, nothing to redraw";
}

TEST(Player, FrameActionsSteerTheRootTimeline) {
    // Frame 2 stops; frame 4 jumps back to the label on frame 1 and plays on
    // (a goto alone stops there, as gotoAndStop does).
    Player player;
    player.setAutoStart(true);
    ASSERT_TRUE(
        player.loadMovie(movie({frame({}), frame({}, {"again"}), frame({actions(kStop)}), frame({}),
                                frame({actions(concat({withString(0x8C, "again"), kPlay}))})})));
    // One second would run ten frames; the stop on index 2 ends it after two.
    player.advance(1s);
    EXPECT_EQ(player.currentFrame(), 2);
    EXPECT_FALSE(player.isPlaying());
    player.play();
    // The first 100 ms reach index 3 and the next index 4, whose script sends the playhead to
    // index 1 within the same step. Without the play after the jump the last check would fail.
    player.advance(200ms);
    EXPECT_EQ(player.currentFrame(), 1);
    EXPECT_TRUE(player.isPlaying());
}

TEST(Player, CountsAndPlaysTheFramesTheFileHoldsWhateverTheHeaderSays) {
    auto understated = fiveFrames();
    // Both copies of the count are set to 2. Were either used, 400 ms would wrap between indices 0
    // and 1 and never reach 4.
    understated->header.frameCount = 2;
    understated->timeline.headerFrameCount = 2;
    Player player;
    player.setAutoStart(true);
    ASSERT_TRUE(player.loadMovie(understated));
    EXPECT_EQ(player.totalFrames(), 5);
    player.advance(400ms);
    EXPECT_EQ(player.currentFrame(), 4);
}

TEST(Player, OnlyTheFirstBackgroundColourCounts) {
    auto m = movie({frame({SetBackgroundColor{{200, 0, 0, 255}}}),
                    frame({SetBackgroundColor{{0, 0, 200, 255}}})});
    // The fixture does not fill this in from the tags, so the test sets it to the first tag's
    // colour by hand.
    m->backgroundColor = Rgba{200, 0, 0, 255};
    Player player;
    player.setAutoStart(true);
    ASSERT_TRUE(player.loadMovie(m));
    // Moves onto the frame that carries the second colour; the player must have met that tag for
    // the check to mean anything.
    player.advance(100ms);
    ASSERT_EQ(player.currentFrame(), 1);
    EXPECT_EQ(player.backgroundColor(), (Rgba{200, 0, 0, 255}));
    Surface surface(4, 4);
    player.render(surface, ScaleMode::ShowAll, Quality::Low);
    // Nothing is placed in this movie, so a pixel shows the bare background, drawn opaque.
    EXPECT_EQ(surface.at(2, 2), packPixel(255, 200, 0, 0));
}

// Frames 0 and 1 send each other back and forth for ever, each with a large
// block of actions; the player drops the rest of a frame's actions past its
// budget instead of hanging.
TEST(Player, ActionsThatNeverSettleAreCutShort) {
    // A constant pool record with zeros where its length and string count go; both are filled in
    // once the strings have been added.
    std::vector<std::uint8_t> pool{0x88, 0, 0, 0, 0};
    const std::uint16_t strings = 6000;
    for (int i = 0; i < strings; ++i)
        append(pool, {'c', 'o', 'n', 's', 't', 'a', 'n', 't', 0});
    // The length leaves out the code byte and its own two bytes. 6000 strings of 9 bytes and the 5
    // bytes at the front make 54005, so 54002 is stored, which still fits 16 bits.
    const std::size_t length = pool.size() - 3;
    pool[1] = static_cast<std::uint8_t>(length);
    pool[2] = static_cast<std::uint8_t>(length >> 8);
    pool[3] = static_cast<std::uint8_t>(strings);
    pool[4] = static_cast<std::uint8_t>(strings >> 8);
    Player player;
    player.setAutoStart(true);
    // Frame 0 already jumps during the load, so loadMovie has to come back from the endless
    // exchange too, not just advance().
    ASSERT_TRUE(player.loadMovie(movie({frame({actions(concat({pool, gotoFrame(1), kPlay}))}),
                                        frame({actions(concat({pool, gotoFrame(0), kPlay}))})})));
    EXPECT_EQ(player.readyState(), Player::kReadyStateLoaded);
    player.advance(300ms);
    // The cut drops actions, not playback: the movie still counts as playing.
    EXPECT_TRUE(player.isPlaying());
}

} // namespace
