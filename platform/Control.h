#pragma once

// TControl: a visible element with bounds, caption, font, colour and mouse events.
// Setters mirror the new state into the backend's peer; the user entry points
// (Click, UserMouseDown, ...) are what backends and tests call for user input.

#include "platform/Backend.h"
#include "platform/Component.h"
#include "platform/Events.h"
#include "platform/Graphics.h"

#include <memory>
#include <string>

class TWinControl;
class TForm;
class TCanvas;

using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crHourGlass = -11;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TControl : public TComponent {
  public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    virtual glimmer::ControlKind Kind() const { return glimmer::ControlKind::Custom; }

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);
    // The form this control lies on (itself for a form), or null.
    TForm* ParentForm() const;

    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return bounds_.Width(); }
    int Height() const { return bounds_.Height(); }
    TRect BoundsRect() const { return bounds_; }
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    virtual void SetBounds(int left, int top, int width, int height);
    virtual int ClientWidth() const { return Width(); }
    virtual int ClientHeight() const { return Height(); }
    TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }
    // The part of the client area that the parents' client areas leave in
    // view, in client coordinates; empty when none of it shows.
    TRect VisibleClientRect() const;

    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& caption);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible and every parent visible.
    bool Showing() const;
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    // True until the control's own font is changed; then the parent's font no longer flows down.
    bool ParentFont() const { return parentFont_; }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    // Asks the backend to repaint a self-painting control soon, or now.
    void Invalidate();
    // Only `rect` of the client area needs painting again.
    void InvalidateRect(const TRect& rect);
    void Repaint();
    void Refresh() { Repaint(); }

    // The drawing surface, valid while Paint runs.
    TCanvas* Canvas();
    // Called by the backend with a device for the client area; runs Paint.
    void PaintOn(glimmer::CanvasDevice& device);

    // User input entry points (backends and tests). Each runs the handlers and shows an
    // escaping Exception through the application. Coordinates are client coordinates.
    virtual void Click();
    void UserMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void UserMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void UserMouseMove(TShiftState shift, int x, int y);

    // True when this control and all its parents are enabled.
    bool EnabledForInput() const;

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

  protected:
    virtual void Paint() {}
    // Runs OnClick.
    virtual void DoClick();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    // Whether a left press and release inside the control make a click. Native
    // push controls get their clicks from the backend instead.
    virtual bool ClicksOnMouseUp() const { return true; }

    // Mirrors one property into the peer when the peer exists.
    void Changed(glimmer::PeerProperty property);
    bool HasPeer() const { return hasPeer_; }
    virtual void CreatePeer();
    virtual void DestroyPeer();
    // The parent's font changed; take it over unless this control has its own.
    virtual void ParentFontChanged(const TFont& font);
    virtual void BoundsChanged() {}
    // Sets the visibility flag without showing or hiding anything.
    void SetVisibleState(bool visible) { visible_ = visible; }

    bool hasPeer_ = false;
    HWND handle_ = 0;

  private:
    friend class TWinControl;
    void FontChanged();

    TWinControl* parent_ = nullptr;
    TRect bounds_;
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
    TColor color_ = clBtnFace;
    TFont font_;
    bool parentFont_ = true;
    bool adoptingParentFont_ = false;
    TCursor cursor_ = crDefault;
    bool leftPressed_ = false;
    std::unique_ptr<TCanvas> canvas_;
};
