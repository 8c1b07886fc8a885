/*
 * Keeps at most one backend timer in step with the enabled flag and the interval by restarting it
 * when either changes, and passes its ticks through DeliverInput to OnTimer.
 */
#include "platform/Timer.h"

#include "platform/Backend.h"
#include "platform/Dispatch.h"

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    Restart();
}

// The callback given to the backend holds a bare this, so the timer has to stop before the object
// goes.
TTimer::~TTimer() {
    if (timerId_ != 0 && glimmer::HasBackend()) {
        glimmer::CurrentBackend().StopTimer(timerId_);
    }
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        Restart();
    }
}

void TTimer::SetInterval(unsigned intervalMs) {
    if (intervalMs != interval_) {
        interval_ = intervalMs;
        Restart();
    }
}

void TTimer::Restart() {
    glimmer::Backend& backend = glimmer::CurrentBackend();
    if (timerId_ != 0) {
        backend.StopTimer(timerId_);
        timerId_ = 0;
    }
    // An interval of 0 leaves the timer stopped even while enabled.
    if (enabled_ && interval_ > 0) {
        timerId_ = backend.StartTimer(interval_, [this] { Tick(); });
    }
}

void TTimer::Tick() {
    glimmer::DeliverInput([this] {
        // Copied: the handler may rebind or clear OnTimer while it runs.
        TNotifyEvent handler = OnTimer;
        if (handler) {
            handler(this);
        }
    });
}
