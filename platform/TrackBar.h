#pragma once

// TTrackBar: a slider whose Position stays within Min..Max; OnChange runs whenever
// the position changes, also when a new range pulls it.

#include "platform/WinControl.h"

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum TTickStyle { tsNone, tsAuto, tsManual };

class TTrackBar : public TWinControl {
  public:
    explicit TTrackBar(TComponent* owner);
    glimmer::ControlKind Kind() const override { return glimmer::ControlKind::TrackBar; }

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    // A maximum below the minimum is ignored; a lower maximum pulls the position down.
    void SetMax(int max);
    // A minimum above the maximum is ignored; a higher minimum pulls the position up.
    void SetMin(int min);
    void SetPosition(int position);
    // The user dragged, clicked or keyed the slider to `position`.
    void UserSetPosition(int position);

    int Frequency() const { return frequency_; }
    void SetFrequency(int frequency) { frequency_ = frequency; }
    TTrackBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TTrackBarOrientation orientation) { orientation_ = orientation; }
    TTickMark TickMarks() const { return tickMarks_; }
    void SetTickMarks(TTickMark marks) { tickMarks_ = marks; }
    TTickStyle TickStyle() const { return tickStyle_; }
    void SetTickStyle(TTickStyle style) { tickStyle_ = style; }

    TNotifyEvent OnChange;

  protected:
    bool ClicksOnMouseUp() const override { return false; }

  private:
    int min_ = 0;
    int max_ = 10;
    int position_ = 0;
    int frequency_ = 1;
    TTrackBarOrientation orientation_ = trHorizontal;
    TTickMark tickMarks_ = tmBottomRight;
    TTickStyle tickStyle_ = tsAuto;
};
