#pragma once

// TTimer: runs OnTimer every Interval milliseconds on the UI thread while Enabled.

#include "platform/Component.h"
#include "platform/Events.h"

class TTimer : public TComponent {
  public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned intervalMs);

    TNotifyEvent OnTimer;

  private:
    void Restart();
    void Tick();

    bool enabled_ = true;
    unsigned interval_ = 1000;
    int timerId_ = 0;
};
