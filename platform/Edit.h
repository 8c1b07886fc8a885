#pragma once

// TEdit: a one-line text field; OnChange runs on every change of the text.

#include "platform/WinControl.h"

class TEdit : public TWinControl {
  public:
    explicit TEdit(TComponent* owner);
    glimmer::ControlKind Kind() const override { return glimmer::ControlKind::Edit; }

    const std::string& Text() const { return Caption(); }
    void SetText(const std::string& text) { SetCaption(text); }
    void SetCaption(const std::string& caption) override;
    // The user typed, pasted or deleted: the edit now holds `text`.
    void UserSetText(const std::string& text);
    // Refuses the user's edits; the model keeps it, the peer is not told.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    TNotifyEvent OnChange;

  protected:
    bool ClicksOnMouseUp() const override { return false; }

  private:
    bool readOnly_ = false;
};
