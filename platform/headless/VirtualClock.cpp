/*
 * Keeps periodic timers and one-shot actions in two maps and merges them on demand: RunNext picks
 * the earlier of the two heads, moves the clock to its due time and calls it. Both kinds draw
 * their order numbers from one counter, so events due together run in the order they were queued.
 * Callbacks may add or stop events or run the clock themselves, so the maps are brought up to date
 * before a callback is called.
 */
#include "platform/headless/VirtualClock.h"

#include <algorithm>

namespace glimmer::headless {

int VirtualClock::StartTimer(unsigned intervalMs, std::function<void()> tick) {
    const int id = nextTimerId_++;
    // A zero interval still waits a moment, as native timers do, so a timer that is
    // never stopped cannot freeze the clock.
    const Millis interval = std::max<Millis>(intervalMs, 1);
    timers_[id] = Timer{interval, now_ + interval, nextOrder_++, std::move(tick)};
    return id;
}

void VirtualClock::StopTimer(int id) {
    timers_.erase(id);
}

void VirtualClock::Schedule(Millis delay, std::function<void()> action) {
    actions_[ActionKey{now_ + std::max<Millis>(delay, 0), nextOrder_++}] =
        Action{std::move(action)};
}

std::optional<int> VirtualClock::EarliestTimer() const {
    std::optional<int> earliest;
    for (const auto& [id, timer] : timers_) {
        if (!earliest) {
            earliest = id;
            continue;
        }
        const Timer& best = timers_.at(*earliest);
        if (timer.due < best.due || (timer.due == best.due && timer.order < best.order)) {
            earliest = id;
        }
    }
    return earliest;
}

std::optional<VirtualClock::Millis> VirtualClock::NextDue() const {
    std::optional<Millis> due;
    if (const auto timer = EarliestTimer()) {
        due = timers_.at(*timer).due;
    }
    if (!actions_.empty()) {
        const Millis actionDue = actions_.begin()->first.first;
        due = due ? std::min(*due, actionDue) : actionDue;
    }
    return due;
}

bool VirtualClock::RunNext(Millis limit) {
    const auto timerId = EarliestTimer();
    const bool haveAction = !actions_.empty();
    // Pairs compare by due time, then by order: an action at (50, 3) goes before a timer at (50,
    // 4).
    const bool actionFirst =
        haveAction && (!timerId || actions_.begin()->first < ActionKey{timers_.at(*timerId).due,
                                                                       timers_.at(*timerId).order});
    if (actionFirst) {
        const auto first = actions_.begin();
        if (first->first.first > limit) {
            return false;
        }
        now_ = std::max(now_, first->first.first);
        const std::function<void()> run = std::move(first->second.run);
        // Erased before the call, so a nested RunNext cannot run the same action twice.
        actions_.erase(first);
        run();
        return true;
    }
    if (!timerId) {
        return false;
    }
    Timer& timer = timers_.at(*timerId);
    if (timer.due > limit) {
        return false;
    }
    now_ = std::max(now_, timer.due);
    // Counted from the due time, not from the call, so the period does not drift: with interval
    // 10, a tick due at 20 is next due at 30.
    timer.due += timer.interval;
    if (timer.due <= now_) {
        // Late (a nested wait held the loop): one tick, no catching up.
        timer.due = now_ + timer.interval;
    }
    timer.order = nextOrder_++;
    // Copied: the tick may stop its own timer, which destroys the stored function.
    const std::function<void()> tick = timer.tick;
    tick();
    return true;
}

void VirtualClock::RunUntil(Millis time) {
    // Events that callbacks add at or before `time` run in this loop too.
    while (RunNext(time)) {
    }
    now_ = std::max(now_, time);
}

} // namespace glimmer::headless
