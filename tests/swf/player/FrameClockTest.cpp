/*
 * Checks the clock that turns elapsed time into a number of whole frames. advance returns the
 * frames that have come due and keeps the unfinished part for the next call, so the tests compare
 * many small steps with one large one and change the rate in mid-frame.
 */
#include "swf/player/FrameClock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using swf::FrameClock;

namespace {

// Rates are in 1/256 frame per second, with the rest cut off: 12.5 becomes 3200, 29.97 becomes
// 7672.
constexpr std::uint16_t fps(double f) {
    return static_cast<std::uint16_t>(f * 256);
}

TEST(FrameClock, RunsWholeFramesAtTheHeaderRate) {
    struct Case {
        std::uint16_t rate;
        std::chrono::microseconds elapsed;
        int frames;
    };
    // Rates 0 and 1 both give a frame per 100 s, while 3, or 3/256 fps, is just fast enough to run
    // as stated. Negative time yields no frames.
    const Case cases[] = {
        {fps(10), 1s, 10},   {fps(10), 99'999us, 0}, {fps(10), 100ms, 1}, {fps(24), 1s, 24},
        {fps(12.5), 2s, 25}, {fps(0.5), 1999ms, 0},  {fps(0.5), 2s, 1},   {fps(255), 1s, 255},
        {0, 99s, 0},         {0, 100s, 1},           {1, 200s, 2},        {3, 256s, 3},
        {fps(30), -5s, 0},
    };
    for (const auto& c : cases) {
        FrameClock clock(c.rate);
        EXPECT_EQ(clock.advance(c.elapsed), c.frames)
            << "rate " << c.rate << " elapsed " << c.elapsed.count() << "us";
    }
}

TEST(FrameClock, SmallStepsAddUpWithoutDrift) {
    // 30 fps is 33333.3us per frame: rounding each step would lose or gain
    // a frame over a minute of 1 ms ticks.
    FrameClock clock(fps(30));
    int frames = 0;
    for (int i = 0; i < 60'000; ++i)
        frames += clock.advance(1ms);
    EXPECT_EQ(frames, 1800);

    FrameClock odd(fps(29.97));
    int oddFrames = 0;
    for (int i = 0; i < 100'000; ++i)
        oddFrames += odd.advance(7ms);
    FrameClock once(fps(29.97));
    EXPECT_EQ(oddFrames, once.advance(700s));
}

TEST(FrameClock, ReportsTimeToTheNextFrame) {
    FrameClock clock(fps(10));
    EXPECT_EQ(clock.frameInterval(), 100ms);
    EXPECT_EQ(clock.untilNextFrame(), 100ms);
    clock.advance(30ms);
    EXPECT_EQ(clock.untilNextFrame(), 70ms);
    clock.reset();
    EXPECT_EQ(clock.untilNextFrame(), 100ms);
}

TEST(FrameClock, ChangingTheRateKeepsTheFractionOfAFrame) {
    FrameClock clock(fps(10));
    EXPECT_EQ(clock.advance(50ms), 0); // half a frame
    // A frame now lasts 50 ms, so the half still owed takes 25 ms.
    clock.setRate(fps(20));
    EXPECT_EQ(clock.advance(24ms), 0);
    EXPECT_EQ(clock.advance(1ms), 1); // the other half at the new rate
}

TEST(FrameClock, VeryLongElapsedTimeDoesNotOverflow) {
    FrameClock clock(fps(255));
    const auto threeDays = std::chrono::duration_cast<std::chrono::microseconds>(72h);
    EXPECT_EQ(clock.advance(threeDays), 255 * 72 * 3600);
}

} // namespace
