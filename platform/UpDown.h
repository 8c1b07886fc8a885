#pragma once

// TUpDown: arrow buttons that step a 16-bit position within Min..Max and write it
// into the associated control's text.

#include "platform/WinControl.h"

#include <cstdint>
#include <optional>

enum TUDBtnType { btNext, btPrev };

class TUpDown : public TWinControl {
  public:
    explicit TUpDown(TComponent* owner);
    glimmer::ControlKind Kind() const override { return glimmer::ControlKind::UpDown; }

    std::int16_t Min() const { return min_; }
    std::int16_t Max() const { return max_; }
    std::int16_t Position() const { return position_; }
    int Increment() const { return increment_; }
    bool Wrap() const { return wrap_; }
    TWinControl* Associate() const { return associate_; }
    void SetMin(int min);
    void SetMax(int max);
    // Stored as a 16-bit signed value; not clamped, so a stored setting shows as stored.
    void SetPosition(int position);
    // Shows a stored number in the associate exactly, even one the 16-bit
    // position cannot hold, and keeps showing it (window creation included)
    // until the position changes. The position takes the number when it fits,
    // else the number limited to the range, so the arrows step within it.
    void ShowStoredValue(int value);
    void SetIncrement(int increment) { increment_ = increment; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    // Writes the position into the associate's text at once.
    void SetAssociate(TWinControl* associate);

    // An arrow was pressed: btNext steps up, btPrev down.
    void Click(TUDBtnType button);
    using TWinControl::Click;

    std::function<void(TObject* sender, TUDBtnType button)> OnClick;

  protected:
    void CreatePeer() override;
    bool ClicksOnMouseUp() const override { return false; }

  private:
    int CurrentValue() const;
    int Stepped(int from, TUDBtnType button) const;
    void WriteAssociate();

    std::int16_t min_ = 0;
    std::int16_t max_ = 100;
    std::int16_t position_ = 0;
    // The number the associate shows instead of the position, until it changes.
    std::optional<int> shownValue_;
    int increment_ = 1;
    bool wrap_ = false;
    TWinControl* associate_ = nullptr;
};
