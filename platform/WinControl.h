#pragma once

// TWinControl: a control with a native window that holds child controls, takes keys
// and handles window messages.

#include "platform/Control.h"

#include <vector>

using TCreateParams = glimmer::CreateParamsRecord;

class TWinControl : public TControl {
  public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    // The native handle; creates the peers of this control and its parents on first use.
    HWND Handle();
    bool HandleAllocated() const { return hasPeer_; }
    void HandleNeeded();

    // Children in z-order: later entries lie above earlier ones.
    int ControlCount() const { return static_cast<int>(children_.size()); }
    TControl* Controls(int index) const { return children_.at(index); }
    int TabOrder() const;
    void SetTabOrder(int order);
    // Windowed children in tab order.
    std::vector<TWinControl*> TabList() const;

    // Key input entry points: with KeyPreview the form's OnKeyDown sees the key first
    // and may swallow it by setting it to 0; Alt+F4 then closes the form. `typed` is
    // the character the key types (0 for none): KeyDown can read it as TypedChar(),
    // and unless the key was swallowed, KeyPress gets it next.
    void UserKeyDown(WORD key, TShiftState shift, char32_t typed = 0);
    void UserKeyUp(WORD key, TShiftState shift);
    // The control gained or lost the keyboard focus.
    void UserFocusChange(bool focused);
    // Whether the control takes the keyboard focus when clicked or tabbed to.
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
    // A native window message for this control (backends and tests).
    void DeliverMessage(TMessage& message);

    virtual void Dispatch(TMessage& message);

    TKeyEvent OnKeyDown;

  protected:
    virtual void CreateParams(TCreateParams& params);
    virtual void DefaultHandler(TMessage& message);
    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyUp(WORD& /*key*/, TShiftState /*shift*/) {}
    virtual void KeyPress(char32_t& /*typed*/) {}
    virtual void DoEnter() {}
    virtual void DoExit() {}
    // During KeyDown: the character the key types, or 0.
    char32_t TypedChar() const { return typed_; }
    void CreatePeer() override;
    void DestroyPeer() override;

  private:
    friend class TControl;
    using KeyHandler = void (TWinControl::*)(WORD&, TShiftState);
    // The form's KeyPreview turn with the key; false when it swallowed it.
    bool PreviewKey(WORD& key, TShiftState shift, KeyHandler handler);
    void InsertChild(TControl* child);
    void RemoveChild(TControl* child);
    void FontChangedForChildren();

    std::vector<TControl*> children_;
    std::vector<TWinControl*> tabOrder_;
    char32_t typed_ = 0;
    bool tabStop_ = false;
};

// Finds the model control that owns a native handle, or null.
TWinControl* FindControl(HWND handle);
