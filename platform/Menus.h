#pragma once

// TMenuItem and TPopupMenu: a context menu of captioned lines. Popup refreshes the
// lines through OnPopup, has the backend show them, and runs the picked line's
// OnClick. A caption of "-" is a separator.

#include "platform/Component.h"
#include "platform/Events.h"

#include <string>
#include <vector>

class TControl;

class TMenuItem : public TComponent {
  public:
    explicit TMenuItem(TComponent* owner) : TComponent(owner) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // Runs OnClick, as picking the line does.
    void Click();

    TNotifyEvent OnClick;

  private:
    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
};

class TPopupMenu : public TComponent {
  public:
    explicit TPopupMenu(TComponent* owner) : TComponent(owner) {}

    // Adds a line owned by the menu.
    TMenuItem* Add(const std::string& caption, TNotifyEvent onClick = {});
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(index); }

    // Shows the menu at a point of `control`'s client area; the picked line's OnClick
    // runs before this returns.
    void Popup(TControl& control, int x, int y);

    // Runs before the menu shows, to bring checks and enabled states up to date.
    TNotifyEvent OnPopup;

  private:
    std::vector<TMenuItem*> items_;
};
