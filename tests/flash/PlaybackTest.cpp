/*
 * Drives the movie control along a clock moved by RunUntil and checks which frame it shows,
 * whether it plays and how often it asks for a repaint. A test writes a small movie into the
 * scratch folder, hands it over with SetMovie, moves the clock and reads the getters. RunUntil
 * takes a point on one running clock, not a duration, so the times within a test only rise. Most
 * movies run at 10 frames per second, which makes a frame last 100 ms and lets the expected frame
 * be read off the time.
 */
#include "FlashFixture.h"

namespace {

struct Moment {
    int atMs;
    int frame;
    bool playing;
};

TEST_F(FlashTest, MovieIsReadyAtOnceAndPlaysToItsLastFrameThenHalts) {
    flash->SetMovie(WriteMovie("five.swf", {5, 10.0}));
    EXPECT_EQ(flash->ReadyState(), 4);
    EXPECT_EQ(flash->TotalFrames(), 5);
    EXPECT_EQ(flash->FrameNum(), 0);
    EXPECT_TRUE(flash->Playing());

    // 10 frames per second: frame n is entered at n x 100 ms; past the last one
    // the movie stops trying to move on at the next frame's time.
    const Moment moments[] = {{99, 0, true},  {100, 1, true},  {399, 3, true},  {400, 4, true},
                              {499, 4, true}, {500, 4, false}, {5000, 4, false}};
    // The clock only goes forward, so the moments stand in rising order. The pairs 99/100 and
    // 499/500 hold both sides of an edge: frame 4 is entered at 400 ms and counts as playing for
    // its full 100 ms.
    for (const Moment& moment : moments) {
        RunUntil(moment.atMs);
        EXPECT_EQ(flash->FrameNum(), moment.frame) << "at " << moment.atMs << " ms";
        EXPECT_EQ(flash->Playing(), moment.playing) << "at " << moment.atMs << " ms";
    }
}

TEST_F(FlashTest, FramesFallDueAtTheMoviesOwnRateWithoutDrift) {
    flash->SetMovie(WriteMovie("long.swf", {1000, 24.0}));
    // Frame n is due at n / 24 s, so 24 frames after each whole second.
    for (int second = 1; second <= 10; ++second) {
        // A frame lasts 41.67 ms here, so steps rounded to 42 ms would reach only frame 238 after
        // ten seconds instead of 240. One millisecond before a whole second the last frame must
        // still stand: 999 ms is 23.98 frames, so frame 23.
        RunUntil(second * 1000 - 1);
        EXPECT_EQ(flash->FrameNum(), second * 24 - 1) << "just before second " << second;
        RunUntil(second * 1000);
        EXPECT_EQ(flash->FrameNum(), second * 24) << "at second " << second;
    }
}

TEST_F(FlashTest, LoopingMovieWrapsToItsFirstFrame) {
    flash->SetLoop(true);
    flash->SetMovie(WriteMovie("loop.swf", {5, 10.0}));
    // Five frames fill 0 to 499 ms. At 500 ms, where a movie that does not loop halts, frame 0 is
    // entered again, which puts frame 2 at 700 ms.
    RunUntil(500);
    EXPECT_EQ(flash->FrameNum(), 0);
    EXPECT_TRUE(flash->Playing());
    RunUntil(700);
    EXPECT_EQ(flash->FrameNum(), 2);
}

TEST_F(FlashTest, WithoutAutomaticStartTheMovieWaitsForPlay) {
    flash->SetAutoStart(false);
    flash->SetMovie(WriteMovie("wait.swf", {5, 10.0}));
    RunUntil(1000);
    EXPECT_EQ(flash->ReadyState(), 4);
    EXPECT_EQ(flash->FrameNum(), 0);
    EXPECT_FALSE(flash->Playing());
    // Time counts from this call at 1000 ms, not from loading, so 1200 ms is frame 2.
    flash->Play();
    RunUntil(1200);
    EXPECT_EQ(flash->FrameNum(), 2);
}

TEST_F(FlashTest, StopPlayPausesAndPlayContinuesFromThatFrame) {
    flash->SetMovie(WriteMovie("pause.swf", {20, 10.0}));
    RunUntil(300);
    flash->StopPlay();
    EXPECT_FALSE(flash->Playing());
    RunUntil(1000);
    EXPECT_EQ(flash->FrameNum(), 3);
    // The 700 ms spent paused are not caught up: play goes on from frame 3, and 200 ms later
    // stands at 5, not at 12.
    flash->Play();
    EXPECT_TRUE(flash->Playing());
    RunUntil(1200);
    EXPECT_EQ(flash->FrameNum(), 5);
}

TEST_F(FlashTest, StopHaltsWhereTheMovieStands) {
    flash->SetMovie(WriteMovie("stop.swf", {20, 10.0}));
    RunUntil(200);
    flash->Stop();
    RunUntil(1000);
    EXPECT_EQ(flash->FrameNum(), 2);
    EXPECT_FALSE(flash->Playing());
}

TEST_F(FlashTest, GotoFrameMovesThereWithinTheMovie) {
    struct Case {
        int target;
        int frame;
    };
    // Frames outside the movie stand at its nearest end, as a seek bar's far end asks.
    const Case cases[] = {{7, 7}, {0, 0}, {9, 9}, {10, 9}, {120, 9}, {-3, 0}};
    // With automatic start off nothing but GotoFrame moves the movie, so a case reads the result
    // of its own call.
    flash->SetAutoStart(false);
    flash->SetMovie(WriteMovie("seek.swf", {10, 10.0}));
    for (const Case& c : cases) {
        flash->GotoFrame(c.target);
        EXPECT_EQ(flash->FrameNum(), c.frame) << "GotoFrame(" << c.target << ")";
    }
}

TEST_F(FlashTest, GotoFrameOnAPlayingMovieGoesOnFromThere) {
    flash->SetMovie(WriteMovie("jump.swf", {20, 10.0}));
    RunUntil(250);
    // The seek leaves the beat of the frames alone: the next one is still due at 300 ms, so frame
    // 11 comes after 50 ms and not after 100.
    flash->GotoFrame(10);
    EXPECT_EQ(flash->FrameNum(), 10);
    RunUntil(300);
    EXPECT_EQ(flash->FrameNum(), 11);
    EXPECT_TRUE(flash->Playing());
}

TEST_F(FlashTest, WritingMovieReplacesTheRunningOne) {
    flash->SetMovie(WriteMovie("first.swf", {20, 10.0}));
    RunUntil(500);
    // The old movie is left stopped on purpose: the new one must start by itself all the same,
    // with its time counted from 500 ms, so frame 2 at 700 ms.
    flash->Stop();
    flash->SetMovie(WriteMovie("second.swf", {3, 10.0}));
    EXPECT_EQ(flash->Movie(), (Scratch() / "second.swf").string());
    EXPECT_EQ(flash->TotalFrames(), 3);
    EXPECT_EQ(flash->FrameNum(), 0);
    RunUntil(700);
    EXPECT_EQ(flash->FrameNum(), 2);
}

TEST_F(FlashTest, QualitySwitchesOnTheRunningMovie) {
    flash->SetMovie(WriteMovie("quality.swf", {20, 10.0}));
    RunUntil(200);
    // Entering a frame also asks for a repaint, so the count is taken right before the switch; no
    // time passes in between.
    const int before = Invalidations();
    flash->SetQuality(0);
    EXPECT_EQ(flash->Quality(), 0);
    EXPECT_EQ(flash->Quality2(), "Low");
    EXPECT_GT(Invalidations(), before) << "redrawn at the new quality";
    EXPECT_TRUE(flash->Playing());
    RunUntil(400);
    EXPECT_EQ(flash->FrameNum(), 4);
    flash->SetQuality(1);
    EXPECT_EQ(flash->Quality2(), "High");
    RunUntil(500);
    EXPECT_EQ(flash->FrameNum(), 5);
}

TEST_F(FlashTest, RepaintsOnlyWhenANewFrameWasEntered) {
    flash->SetMovie(WriteMovie("calm.swf", {3, 10.0}));
    RunUntil(300);
    const int atLastFrame = Invalidations();
    RunUntil(10000);
    EXPECT_EQ(Invalidations(), atLastFrame) << "a halted movie costs no repaints";

    flash->GotoFrame(0);
    flash->Play();
    // Taken after GotoFrame and Play, so repaints they ask for are left out. The two that remain
    // belong to frames 1 and 2, due at 10100 and 10200 ms.
    const int restarted = Invalidations();
    RunUntil(10200);
    EXPECT_EQ(Invalidations(), restarted + 2) << "one per frame";
}

TEST_F(FlashTest, AHaltedMovieRunsAgainFromFrameZeroOnGotoAndPlay) {
    flash->SetMovie(WriteMovie("again.swf", {5, 10.0}));
    RunUntil(1000);
    ASSERT_FALSE(flash->Playing());
    // The movie stands on frame 4, so the seek comes before Play. The second run starts at 1000 ms
    // and halts at 1500 ms, well before the last check.
    flash->GotoFrame(0);
    flash->Play();
    EXPECT_TRUE(flash->Playing());
    RunUntil(1300);
    EXPECT_EQ(flash->FrameNum(), 3);
    RunUntil(2000);
    EXPECT_EQ(flash->FrameNum(), 4);
    EXPECT_FALSE(flash->Playing());
}

} // namespace
