/*
 * Runs script timers in order of due time. timers_ owns them by id, and schedule_ holds matching
 * (due, id) pairs with the earliest first; both must change together, or a timer could no longer
 * be found or removed. runDue fires those sharing the earliest time as one batch, then calls
 * afterBatch.
 */
#include "swf/avm1/TimerQueue.h"

#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/Vm.h"

#include <algorithm>
#include <cmath>

namespace swf::avm1 {

std::int32_t TimerQueue::add(Callback callback, double intervalMs, double now, bool once) {
    // NaN needs its own case because std::max would return it, and a NaN due time would break the
    // ordering of schedule_.
    const double interval =
        std::isnan(intervalMs) ? kMinIntervalMs : std::max(intervalMs, kMinIntervalMs);
    const std::int32_t id = ++lastId_;
    const double due = now + interval;
    timers_.emplace(id, Timer{std::move(callback), interval, due, once});
    schedule_.emplace(due, id);
    return id;
}

bool TimerQueue::remove(std::int32_t id) {
    const auto it = timers_.find(id);
    if (it == timers_.end())
        return false;
    schedule_.erase({it->second.due, id});
    timers_.erase(it);
    return true;
}

void TimerQueue::runDue(Vm& vm, double until, const std::function<void()>& afterBatch) {
    std::size_t fired = 0;
    // A late run catches up: a 100 ms timer due at 100 fires at 100, 200 and 300 when `until` is
    // 350. Timers beyond the firing limit stay scheduled for the next run.
    while (fired < kMaxFiresPerRun && !schedule_.empty()) {
        const double due = schedule_.begin()->first;
        if (due > until)
            break;
        vm.setTimer(due);
        for (const std::int32_t id : dueAt(due)) {
            // An earlier callback of the batch may have cleared this one.
            if (timers_.count(id) && fired++ < kMaxFiresPerRun)
                fire(vm, id);
        }
        if (afterBatch)
            afterBatch();
    }
}

std::vector<std::int32_t> TimerQueue::dueAt(double due) const {
    std::vector<std::int32_t> ids;
    for (auto it = schedule_.begin(); it != schedule_.end() && it->first == due; ++it)
        ids.push_back(it->second);
    return ids;
}

void TimerQueue::fire(Vm& vm, std::int32_t id) {
    Timer& timer = timers_.at(id);
    // The pair is erased while timer.due still holds its old value. Rescheduling comes before the
    // call, so that a callback can clear its own timer.
    schedule_.erase({timer.due, id});
    // The callback may clear or add timers: work on a copy of what it needs.
    const Callback callback = timer.callback;
    if (timer.once) {
        timers_.erase(id);
    } else {
        timer.due += timer.intervalMs;
        schedule_.emplace(timer.due, id);
    }
    if (!callback.target) {
        vm.callSafely(callback.function, nullptr, callback.args);
        return;
    }
    // A method timer on a clip that left the stage stops for good.
    if (auto* clip = dynamic_cast<MovieClipObject*>(callback.target); clip && !clip->alive()) {
        remove(id);
        return;
    }
    // The method is looked up at each firing, so a script that reassigns it changes what runs
    // next.
    vm.callSafely(callback.target->get(callback.method), callback.target, callback.args);
}

void TimerQueue::markRoots(Heap& heap) const {
    for (const auto& [id, timer] : timers_) {
        heap.mark(timer.callback.function.object());
        heap.mark(timer.callback.target);
        for (const Value& arg : timer.callback.args)
            heap.mark(arg.object());
    }
}

} // namespace swf::avm1
