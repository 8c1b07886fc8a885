#pragma once

// A clock that only moves when told to: periodic timers and one-shot actions run in
// order of their due time (ties in the order they were scheduled), so a run of the
// same length always gives the same ticks.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace glimmer::headless {

class VirtualClock {
  public:
    using Millis = std::int64_t;

    Millis Now() const { return now_; }

    // A periodic timer; the first tick is one interval from now. Returns its id (> 0).
    int StartTimer(unsigned intervalMs, std::function<void()> tick);
    void StopTimer(int id);
    bool TimerActive(int id) const { return timers_.count(id) != 0; }
    int ActiveTimerCount() const { return static_cast<int>(timers_.size()); }

    // A one-shot action `delay` milliseconds from now.
    void Schedule(Millis delay, std::function<void()> action);

    // Runs the earliest event due at or before `limit`, moving the clock to its time.
    // False when there is none.
    bool RunNext(Millis limit);
    // Runs every event due up to `time`, then sets the clock to `time` (never backwards).
    void RunUntil(Millis time);
    std::optional<Millis> NextDue() const;

  private:
    struct Timer {
        Millis interval = 0;
        Millis due = 0;
        std::uint64_t order = 0;
        std::function<void()> tick;
    };
    struct Action {
        std::function<void()> run;
    };
    using ActionKey = std::pair<Millis, std::uint64_t>;

    std::optional<int> EarliestTimer() const;

    Millis now_ = 0;
    std::uint64_t nextOrder_ = 1;
    int nextTimerId_ = 1;
    std::map<int, Timer> timers_;
    std::map<ActionKey, Action> actions_;
};

} // namespace glimmer::headless
