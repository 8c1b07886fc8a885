/*
 * Describes a push button to the backend and stores its Default and Cancel flags.
 */
#pragma once

// TButton: a push button; Click() is the press.

#include "platform/WinControl.h"

class TButton : public TWinControl {
  public:
    explicit TButton(TComponent* owner);
    glimmer::ControlKind Kind() const override { return glimmer::ControlKind::Button; }

    bool Default() const { return default_; }
    void SetDefault(bool isDefault) { default_ = isDefault; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool isCancel) { cancel_ = isCancel; }

  protected:
    // False keeps UserMouseUp from running OnClick as well, since the native button already
    // reports its press through Click.
    bool ClicksOnMouseUp() const override { return false; }

  private:
    bool default_ = false;
    bool cancel_ = false;
};
