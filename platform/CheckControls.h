#pragma once

// TCheckBox and TRadioButton. Setting Checked from code runs OnClick when the state
// changes (for a radio button: when it becomes checked); checking a radio button
// clears the other radio buttons of its parent, which run no handler.

#include "platform/WinControl.h"

class TCheckBox : public TWinControl {
  public:
    explicit TCheckBox(TComponent* owner);
    glimmer::ControlKind Kind() const override { return glimmer::ControlKind::CheckBox; }

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    // The user's click toggles the box.
    void Click() override;

  protected:
    bool ClicksOnMouseUp() const override { return false; }

  private:
    bool checked_ = false;
};

class TRadioButton : public TWinControl {
  public:
    explicit TRadioButton(TComponent* owner);
    glimmer::ControlKind Kind() const override { return glimmer::ControlKind::RadioButton; }

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    // The user's click checks the button.
    void Click() override;

  protected:
    bool ClicksOnMouseUp() const override { return false; }

  private:
    void ClearSiblings();
    void SetCheckedQuietly(bool checked);

    bool checked_ = false;
};
