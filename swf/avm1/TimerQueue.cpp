#include "swf/avm1/TimerQueue.h"

#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/Vm.h"

#include <algorithm>
#include <cmath>

namespace swf::avm1 {

std::int32_t TimerQueue::add(Callback callback, double intervalMs, double now, bool once) {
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

void TimerQueue::runDue(Vm& vm, const std::function<void()>& afterEach) {
    const double now = vm.timer();
    for (std::size_t fired = 0; fired < kMaxFiresPerRun && !schedule_.empty(); ++fired) {
        const auto [due, id] = *schedule_.begin();
        if (due > now)
            break;
        fire(vm, id);
        if (afterEach)
            afterEach();
    }
}

void TimerQueue::fire(Vm& vm, std::int32_t id) {
    Timer& timer = timers_.at(id);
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
