#pragma once
// The timers of setInterval and setTimeout. They run on the player's clock
// (Vm::timer()), earliest first; an interval shorter than a frame fires as
// many times as its due times pass between two frames, as the reference
// player calls intervals between frames.

#include "swf/avm1/Value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace swf::avm1 {

class Heap;
class Object;
class Vm;

class TimerQueue {
  public:
    // The player never fires a timer more often than this.
    static constexpr double kMinIntervalMs = 10;
    // Callbacks one run may make; a movie that keeps more timers due than
    // this has the rest postponed to the next run rather than hanging it.
    static constexpr std::size_t kMaxFiresPerRun = 10'000;

    struct Callback {
        Value function; // called with no `this` when `target` is null
        Object* target = nullptr;
        std::string method; // looked up on `target` each time it fires
        std::vector<Value> args;
    };

    // Registers a timer due `intervalMs` after `now`; returns its id (1, 2, …).
    std::int32_t add(Callback callback, double intervalMs, double now, bool once);
    // False when no timer has this id.
    bool remove(std::int32_t id);
    std::size_t size() const { return timers_.size(); }

    // Fires every timer due at or before `until`, earliest first, with the
    // clock (Vm::timer) at each one's due time. Timers due at the same time
    // fire together (in the order they were made), then `afterBatch` runs:
    // the reference player runs what their callbacks queued (a goto's
    // actions) only once all of them have been called.
    void runDue(Vm& vm, double until, const std::function<void()>& afterBatch);

    // The functions, targets and arguments are kept alive while registered.
    void markRoots(Heap& heap) const;

  private:
    struct Timer {
        Callback callback;
        double intervalMs = 0;
        double due = 0;
        bool once = false;
    };
    using Slot = std::pair<double, std::int32_t>; // (due, id)

    void fire(Vm& vm, std::int32_t id);
    // The timers due at `due`, in the order they were made.
    std::vector<std::int32_t> dueAt(double due) const;

    std::map<std::int32_t, Timer> timers_;
    std::set<Slot> schedule_;
    std::int32_t lastId_ = 0;
};

} // namespace swf::avm1
