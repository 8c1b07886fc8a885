/*
 * Keeps the slider's position inside its range, with program changes, range changes and user input
 * all ending in SetPosition, which tells the peer and runs OnChange.
 */
#include "platform/TrackBar.h"

#include "platform/Dispatch.h"

#include <algorithm>

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 150, 45);
}

void TTrackBar::SetMax(int max) {
    if (max < min_ || max == max_) {
        return;
    }
    // Stored before SetPosition, which clamps against it: at position 8, SetMax(5) moves the
    // position to 5 and runs OnChange.
    max_ = max;
    Changed(glimmer::PeerProperty::Range);
    if (position_ > max_) {
        SetPosition(max_);
    }
}

void TTrackBar::SetMin(int min) {
    if (min > max_ || min == min_) {
        return;
    }
    min_ = min;
    Changed(glimmer::PeerProperty::Range);
    if (position_ < min_) {
        SetPosition(min_);
    }
}

void TTrackBar::SetPosition(int position) {
    const int clamped = std::clamp(position, min_, max_);
    if (clamped == position_) {
        return;
    }
    position_ = clamped;
    Changed(glimmer::PeerProperty::Position);
    if (OnChange) {
        OnChange(this);
    }
}

// Input to a control that is not enabled for it is dropped.
void TTrackBar::UserSetPosition(int position) {
    glimmer::DeliverInput([&] {
        if (EnabledForInput()) {
            SetPosition(position);
        }
    });
}
