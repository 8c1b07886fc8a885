/*
 * Holds the state shared by all controls and keeps native peers in step with it. A setter ignores
 * an equal value, otherwise stores the new one and then calls Changed, which tells the backend if
 * a peer exists; the backend reads the value back through the getters, so storing must come first.
 * User input enters through Click and the UserMouse methods, which run inside DeliverInput, check
 * that the control is enabled and then call the overridable handlers. Painting enters through
 * PaintOn, which lends the canvas a device for one Paint.
 */
#include "platform/Control.h"

#include "platform/Canvas.h"
#include "platform/Dispatch.h"
#include "platform/Form.h"
#include "platform/WinControl.h"

#include <algorithm>
#include <cstdint>

TControl::TControl(TComponent* owner) : TComponent(owner) {
    // Changes made directly on the font object also reach the peer and the child controls this
    // way.
    font_.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
    if (parent_ != nullptr) {
        parent_->RemoveChild(this);
        parent_ = nullptr;
    } else if (hasPeer_) {
        DestroyPeer();
    }
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) {
        return;
    }
    if (parent_ != nullptr) {
        parent_->RemoveChild(this);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        // The font is adopted before insertion, so whatever InsertChild does with this control
        // already sees it.
        ParentFontChanged(parent_->Font());
        parent_->InsertChild(this);
    }
}

// The search starts at the control itself, so a form returns itself; without a form in the chain
// the result is null.
TForm* TControl::ParentForm() const {
    for (const TControl* control = this; control != nullptr; control = control->parent_) {
        if (auto* form = dynamic_cast<TForm*>(const_cast<TControl*>(control))) {
            return form;
        }
    }
    return nullptr;
}

// Clips the client area to that of each ancestor in turn, in this control's own coordinates. For a
// client width of 100 at Left -30 in a parent 50 wide, x is -30, so left becomes 30 and right
// becomes 80. Nothing left over gives an empty rectangle.
TRect TControl::VisibleClientRect() const {
    // 64-bit sums: a control may be placed far beyond the reach of int.
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = ClientWidth();
    std::int64_t bottom = ClientHeight();
    std::int64_t x = 0; // this client area's origin in the ancestor's
    std::int64_t y = 0;
    for (const TControl* child = this; child->parent_ != nullptr; child = child->parent_) {
        x += child->Left();
        y += child->Top();
        const TWinControl& parent = *child->parent_;
        left = std::max(left, -x);
        top = std::max(top, -y);
        right = std::min(right, parent.ClientWidth() - x);
        bottom = std::min(bottom, parent.ClientHeight() - y);
    }
    if (right <= left || bottom <= top) {
        return TRect{};
    }
    // Narrowing loses nothing: the edges only moved inwards from 0 and the client size, and both
    // are in order here.
    return Rect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                static_cast<int>(bottom));
}

void TControl::SetLeft(int left) {
    SetBounds(left, Top(), Width(), Height());
}
void TControl::SetTop(int top) {
    SetBounds(Left(), top, Width(), Height());
}
void TControl::SetWidth(int width) {
    SetBounds(Left(), Top(), width, Height());
}
void TControl::SetHeight(int height) {
    SetBounds(Left(), Top(), Width(), height);
}

// The single-edge setters come through here too, so a move or resize has one path. BoundsChanged
// runs after the peer has been told.
void TControl::SetBounds(int left, int top, int width, int height) {
    const TRect bounds = Rect(left, top, left + width, top + height);
    if (bounds == bounds_) {
        return;
    }
    bounds_ = bounds;
    Changed(glimmer::PeerProperty::Bounds);
    BoundsChanged();
}

void TControl::SetCaption(const std::string& caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
    Changed(glimmer::PeerProperty::Caption);
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    Changed(glimmer::PeerProperty::Enabled);
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    Changed(glimmer::PeerProperty::Visible);
}

// True only if this control and all its ancestors are visible; Visible alone says nothing about
// the parents.
bool TControl::Showing() const {
    for (const TControl* control = this; control != nullptr; control = control->parent_) {
        if (!control->visible_) {
            return false;
        }
    }
    return true;
}

void TControl::SetColor(TColor color) {
    if (color == color_) {
        return;
    }
    color_ = color;
    Changed(glimmer::PeerProperty::Color);
    Invalidate();
}

void TControl::SetCursor(TCursor cursor) {
    if (cursor == cursor_) {
        return;
    }
    cursor_ = cursor;
    Changed(glimmer::PeerProperty::Cursor);
}

void TControl::Invalidate() {
    if (hasPeer_) {
        glimmer::CurrentBackend().Invalidate(*this);
    }
}

void TControl::InvalidateRect(const TRect& rect) {
    if (hasPeer_) {
        glimmer::CurrentBackend().InvalidateRect(*this, rect);
    }
}

void TControl::Repaint() {
    if (hasPeer_) {
        glimmer::CurrentBackend().Repaint(*this);
    }
}

TCanvas* TControl::Canvas() {
    // Created on first use and bound for good to the backend current at that moment.
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(glimmer::CurrentBackend());
    }
    return canvas_.get();
}

namespace {

// Detaches the device from the canvas however the paint ends.
class PaintSession {
  public:
    PaintSession(TCanvas& canvas, glimmer::CanvasDevice& device) : canvas_(canvas) {
        canvas_.SetDevice(&device);
    }
    ~PaintSession() { canvas_.SetDevice(nullptr); }
    PaintSession(const PaintSession&) = delete;
    PaintSession& operator=(const PaintSession&) = delete;

  private:
    TCanvas& canvas_;
};

} // namespace

void TControl::PaintOn(glimmer::CanvasDevice& device) {
    TCanvas& canvas = *Canvas();
    // Font, brush and pen start afresh for each paint, so changes made by an earlier Paint do not
    // carry over.
    canvas.Font().Assign(font_);
    canvas.Brush() = TBrush{color_, bsSolid};
    canvas.Pen() = TPen{};
    // Must be in place before Paint runs, since the canvas draws nothing without a device. Its
    // destructor clears the pointer, because the device is only lent for this call.
    PaintSession session(canvas, device);
    glimmer::DeliverInput([this] { Paint(); });
}

void TControl::Click() {
    glimmer::DeliverInput([this] {
        if (EnabledForInput()) {
            DoClick();
        }
    });
}

void TControl::UserMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    glimmer::DeliverInput([&] {
        if (!EnabledForInput()) {
            return;
        }
        if (button == mbLeft) {
            // Noted before the handler runs; UserMouseUp needs it to tell a full click from a
            // release whose press began elsewhere.
            leftPressed_ = true;
        }
        MouseDown(button, shift, x, y);
    });
}

void TControl::UserMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    glimmer::DeliverInput([&] {
        // The press is read and cleared before the enabled check, so a control disabled between
        // press and release does not keep a stale press that a later release would turn into a
        // click.
        const bool completesClick = button == mbLeft && leftPressed_;
        if (button == mbLeft) {
            leftPressed_ = false;
        }
        if (!EnabledForInput()) {
            return;
        }
        MouseUp(button, shift, x, y);
        // A release outside the client area still runs MouseUp but no click. Controls whose
        // ClicksOnMouseUp is false get theirs through Click instead.
        if (completesClick && ClicksOnMouseUp() && ClientRect().Contains(TPoint{x, y})) {
            DoClick();
        }
    });
}

void TControl::UserMouseMove(TShiftState shift, int x, int y) {
    glimmer::DeliverInput([&] {
        if (EnabledForInput()) {
            MouseMove(shift, x, y);
        }
    });
}

// One disabled ancestor is enough to block input, even if this control's own flag is set.
bool TControl::EnabledForInput() const {
    for (const TControl* control = this; control != nullptr; control = control->parent_) {
        if (!control->enabled_) {
            return false;
        }
    }
    return true;
}

void TControl::DoClick() {
    if (OnClick) {
        OnClick(this);
    }
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) {
        OnMouseDown(this, button, shift, x, y);
    }
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) {
        OnMouseUp(this, button, shift, x, y);
    }
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) {
        OnMouseMove(this, shift, x, y);
    }
}

void TControl::Changed(glimmer::PeerProperty property) {
    if (hasPeer_) {
        glimmer::CurrentBackend().UpdatePeer(*this, property);
    }
}

// Does nothing if a peer exists. The parent needs its peer first, because its handle goes into
// WndParent and is 0 until then.
void TControl::CreatePeer() {
    if (hasPeer_) {
        return;
    }
    TCreateParams params;
    params.Caption = caption_;
    params.Style = WS_CHILD | (visible_ ? WS_VISIBLE : 0);
    params.X = Left();
    params.Y = Top();
    params.Width = Width();
    params.Height = Height();
    params.WndParent = parent_ != nullptr ? parent_->handle_ : 0;
    handle_ = glimmer::CurrentBackend().CreatePeer(*this, Kind(), params);
    // A separate flag is needed because a label's handle may be 0. It is set after the backend
    // call, so changes made during creation send no updates.
    hasPeer_ = true;
}

void TControl::DestroyPeer() {
    if (!hasPeer_) {
        return;
    }
    glimmer::CurrentBackend().DestroyPeer(*this);
    hasPeer_ = false;
    handle_ = 0;
}

// Takes over the parent's font unless this control has one of its own. The flag lets FontChanged
// tell this assignment from a direct change, which would end the link to the parent.
void TControl::ParentFontChanged(const TFont& font) {
    if (!parentFont_) {
        return;
    }
    adoptingParentFont_ = true;
    font_.Assign(font);
    adoptingParentFont_ = false;
}

void TControl::FontChanged() {
    if (!adoptingParentFont_) {
        parentFont_ = false;
    }
    Changed(glimmer::PeerProperty::Font);
    Invalidate();
    // Windowed controls pass the change on, so a new font travels down the tree until it meets
    // controls with their own.
    if (auto* windowed = dynamic_cast<TWinControl*>(this)) {
        windowed->FontChangedForChildren();
    }
}
