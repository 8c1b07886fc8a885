/*
 * Steps a 16-bit position and mirrors it as text in an associated control. A click reads the
 * number the associate shows, steps it within the range, stores it through SetPosition and writes
 * it back. A stored number too wide for the position is kept beside it in shownValue_, which
 * WriteAssociate prefers until SetPosition clears it.
 */
#include "platform/UpDown.h"

#include "platform/Dispatch.h"
#include "platform/Edit.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

std::int16_t ToPosition(int value) {
    return static_cast<std::int16_t>(value);
}

// The round trip through 16 bits shows a loss: 40000 comes back as -25536, so it does not fit.
bool FitsPosition(int value) {
    return value == ToPosition(value);
}

} // namespace

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 16, 24);
}

void TUpDown::SetMin(int min) {
    min_ = ToPosition(min);
    Changed(glimmer::PeerProperty::Range);
}

void TUpDown::SetMax(int max) {
    max_ = ToPosition(max);
    Changed(glimmer::PeerProperty::Range);
}

void TUpDown::SetPosition(int position) {
    const std::int16_t stored = ToPosition(position);
    // An equal position still goes on while shownValue_ is set, because the associate may be
    // showing a different number.
    if (stored == position_ && !shownValue_) {
        return;
    }
    shownValue_.reset();
    position_ = stored;
    Changed(glimmer::PeerProperty::Position);
    WriteAssociate();
}

void TUpDown::ShowStoredValue(int value) {
    // Min may be above Max, and std::clamp needs its bounds in order.
    const int low = std::min<int>(min_, max_);
    const int high = std::max<int>(min_, max_);
    position_ = ToPosition(FitsPosition(value) ? value : std::clamp(value, low, high));
    shownValue_ = value;
    Changed(glimmer::PeerProperty::Position);
    WriteAssociate();
}

void TUpDown::SetAssociate(TWinControl* associate) {
    associate_ = associate;
    WriteAssociate();
}

void TUpDown::Click(TUDBtnType button) {
    glimmer::DeliverInput([&] {
        if (!EnabledForInput()) {
            return;
        }
        SetPosition(Stepped(CurrentValue(), button));
        // The associate may hold a typed value equal to the old position.
        WriteAssociate();
        if (OnClick) {
            OnClick(this, button);
        }
    });
}

void TUpDown::CreatePeer() {
    TWinControl::CreatePeer();
    WriteAssociate();
}

// Falls back to the position when the associate is no TEdit or its text is no number.
int TUpDown::CurrentValue() const {
    // Like the native control, an arrow steps from the number the associate shows.
    auto* edit = dynamic_cast<TEdit*>(associate_);
    if (edit == nullptr) {
        return position_;
    }
    try {
        // Not cut to 16 bits: a stored number beyond them steps into the range.
        return StrToInt(edit->Text());
    } catch (const Exception&) {
        return position_;
    }
}

int TUpDown::Stepped(int from, TUDBtnType button) const {
    const int low = std::min<int>(min_, max_);
    const int high = std::max<int>(min_, max_);
    const int step = button == btNext ? increment_ : -increment_;
    const int next = from + step;
    // Wrapping happens only from the limit itself. With a range of 0 to 100 and a step of 5, 98
    // goes to 100 first, and the next step up goes to 0.
    if (next > high) {
        return wrap_ && from >= high ? low : high;
    }
    if (next < low) {
        return wrap_ && from <= low ? high : low;
    }
    return next;
}

void TUpDown::WriteAssociate() {
    const std::string text = IntToStr(shownValue_.value_or(position_));
    if (auto* edit = dynamic_cast<TEdit*>(associate_)) {
        edit->SetText(text);
    } else if (associate_ != nullptr) {
        associate_->SetCaption(text);
    }
}
