/*
 * Checks timers on the backend's virtual clock, so no test waits in real time. A timer is made and
 * enabled, RunFor moves the clock forward and fires the ticks that fall due, and each handler
 * writes its name and the current virtual time to a log. The log thus shows both the order and the
 * moment of the ticks.
 */
#include "platform/Timer.h"

#include "HeadlessFixture.h"

#include <string>
#include <vector>

namespace {

class TimerTest : public HeadlessTest {
  protected:
    TTimer* NewTimer(unsigned interval, const std::string& name) {
        auto* timer = new TTimer(Application);
        timer->SetInterval(interval);
        // The name is captured by copy, because the handler runs long after the caller's string
        // may be gone.
        timer->OnTimer = [this, name](TObject*) {
            log.push_back(name + "@" + std::to_string(backend.Now()));
        };
        return timer;
    }

    std::vector<std::string> log;
};

TEST_F(TimerTest, DefaultsToEnabledWithOneSecond) {
    TTimer timer(Application);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000u);
}

TEST_F(TimerTest, TicksInDueOrderOnTheVirtualClock) {
    NewTimer(1000, "slow");
    NewTimer(300, "fast");
    backend.RunFor(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"fast@300", "fast@600", "fast@900", "slow@1000"}));
}

TEST_F(TimerTest, SameRunGivesSameTicks) {
    NewTimer(100, "a");
    NewTimer(250, "b");
    backend.RunFor(5000);
    const auto first = log;
    log.clear();
    backend.RunFor(5000);
    ASSERT_EQ(first.size(), log.size());
    // 5000 / 100 = 50 ticks and 5000 / 250 = 20. Only the counts are compared, since the clock
    // runs on and the logged times of the second run differ.
    EXPECT_EQ(first.size(), 50u + 20u);
}

TEST_F(TimerTest, DisabledTimerDoesNotTick) {
    TTimer* timer = NewTimer(100, "t");
    timer->SetEnabled(false);
    backend.RunFor(1000);
    EXPECT_TRUE(log.empty());
    // The clock stands at 1000, so the ticks come at 1100 and 1200; the next, at 1300, lies beyond
    // the end at 1250.
    timer->SetEnabled(true);
    backend.RunFor(250);
    EXPECT_EQ(log, (std::vector<std::string>{"t@1100", "t@1200"})) << "restarts a full interval";
}

TEST_F(TimerTest, HandlerMayStopItsOwnAndStartAnother) {
    TTimer* first = NewTimer(100, "first");
    TTimer* second = NewTimer(50, "second");
    second->SetEnabled(false);
    // Replaces the handler from NewTimer. It captures locals by reference, which holds because the
    // ticks run inside RunFor, while this test's variables still exist.
    first->OnTimer = [&](TObject*) {
        log.push_back("first@" + std::to_string(backend.Now()));
        first->SetEnabled(false);
        second->SetEnabled(true);
    };
    // The second timer starts counting when it is enabled at 100, so it ticks at 150, 200 and 250.
    backend.RunFor(260);
    EXPECT_EQ(log,
              (std::vector<std::string>{"first@100", "second@150", "second@200", "second@250"}));
}

TEST_F(TimerTest, NewIntervalRestartsTheCount) {
    TTimer* timer = NewTimer(1000, "t");
    backend.RunFor(600);
    // The tick due at 1000 is dropped and the new interval counts from now: 600 + 100 = 700.
    timer->SetInterval(100);
    backend.RunFor(200);
    EXPECT_EQ(log, (std::vector<std::string>{"t@700", "t@800"}));
}

TEST_F(TimerTest, DestroyedTimerStops) {
    TTimer* timer = NewTimer(100, "t");
    backend.RunFor(100);
    delete timer;
    backend.RunFor(1000);
    EXPECT_EQ(log.size(), 1u);
}

} // namespace
