/*
 * Implements a form's life from creation through showing to closing, and derives its window style
 * from the border properties. Program calls, user actions and window messages that close the form
 * all meet in Close, which asks CloseQuery first and then lets OnClose choose the action.
 * Visibility changes update the flag, run the event and only then reach the peer. Client sizes are
 * computed from the outer bounds and the backend's frame margins.
 */
#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/Dispatch.h"

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    // Controls start out visible. Clearing the flag directly makes the first SetVisible(true) a
    // real change, without running OnHide or touching the peer.
    SetVisibleState(false);
    SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
    // The controls go while the form is still a form.
    DestroyComponents();
    if (Application != nullptr) {
        Application->FormDestroyed(this);
    }
}

void TForm::AfterConstruction() {
    if (created_) {
        return;
    }
    // Set before the handler runs, so that a repeated call, even one from inside OnCreate, does
    // nothing.
    created_ = true;
    if (!OnCreate) {
        return;
    }
    try {
        OnCreate(this);
    } catch (const Exception& error) {
        Application->HandleException(error);
    }
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    if (style != borderStyle_) {
        borderStyle_ = style;
        Changed(glimmer::PeerProperty::FormStyle);
    }
}

void TForm::SetBorderIcons(TBorderIcons icons) {
    if (icons != borderIcons_) {
        borderIcons_ = icons;
        Changed(glimmer::PeerProperty::FormStyle);
    }
}

void TForm::SetImeMode(TImeMode mode) {
    imeMode_ = mode;
    Changed(glimmer::PeerProperty::ImeMode);
}

glimmer::FrameMargins TForm::Frame() const {
    return glimmer::HasBackend() ? glimmer::CurrentBackend().FormFrame(*this)
                                 : glimmer::FrameMargins{};
}

int TForm::ClientWidth() const {
    const auto frame = Frame();
    return Width() - frame.left - frame.right;
}

int TForm::ClientHeight() const {
    const auto frame = Frame();
    return Height() - frame.top - frame.bottom;
}

// Inverse of ClientWidth: with margins of 4 on each side, a client width of 312 sets an outer
// width of 320, from which ClientWidth subtracts 8 again.
void TForm::SetClientWidth(int width) {
    const auto frame = Frame();
    SetWidth(width + frame.left + frame.right);
}

void TForm::SetClientHeight(int height) {
    const auto frame = Frame();
    SetHeight(height + frame.top + frame.bottom);
}

void TForm::SetVisible(bool visible) {
    if (visible == Visible()) {
        return;
    }
    if (visible) {
        // The peer is requested and the form centred before the flag changes, so OnShow already
        // sees the final position.
        HandleNeeded();
        if (position_ == poScreenCenter) {
            PlaceOnScreen();
        }
        SetVisibleState(true);
        if (OnShow) {
            OnShow(this);
        }
    } else {
        SetVisibleState(false);
        if (OnHide) {
            OnHide(this);
        }
    }
    Changed(glimmer::PeerProperty::Visible);
}

void TForm::PlaceOnScreen() {
    if (Screen == nullptr) {
        return;
    }
    // On a screen 1024 wide, a form 320 wide gets left = 352. A form larger than the screen gets a
    // negative origin.
    SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(),
              Height());
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) {
        OnCloseQuery(this, canClose);
    }
    return canClose;
}

void TForm::Close() {
    if (!CloseQuery()) {
        return;
    }
    // The default when no OnClose handler is set or the handler leaves the action alone.
    TCloseAction action = caHide;
    if (OnClose) {
        OnClose(this, action);
    }
    if (action == caNone) {
        return;
    }
    // For the main form, any action except caNone ends the application, so it is neither hidden
    // nor released here.
    if (Application != nullptr && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    Hide();
    if (action == caFree) {
        Application->ReleaseForm(this);
    }
}

void TForm::UserSetBounds(int left, int top, int width, int height) {
    glimmer::DeliverInput([&] { SetBounds(left, top, width, height); });
}

void TForm::UserClose() {
    glimmer::DeliverInput([this] { Close(); });
}

void TForm::Dispatch(TMessage& message) {
    // Windows uses the low four bits of a WM_SYSCOMMAND WParam internally, so they are masked off
    // before comparing: 0xF063 becomes 0xF060, which is SC_CLOSE.
    const bool closeCommand = message.Msg == WM_SYSCOMMAND && (message.WParam & 0xFFF0) == SC_CLOSE;
    if (message.Msg == WM_CLOSE || closeCommand) {
        Close();
        message.Result = 0;
        return;
    }
    TWinControl::Dispatch(message);
}

void TForm::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    // A form placed inside another control keeps the child style and parent set by the base class.
    if (Parent() != nullptr) {
        return;
    }
    params.Style &= ~WS_CHILD;
    params.WndParent = 0;
    switch (borderStyle_) {
    case bsNone:
        params.Style |= WS_POPUP;
        break;
    case bsSingle:
    case bsToolWindow:
        params.Style |= WS_CAPTION;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        params.Style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case bsDialog:
        params.Style |= WS_POPUP | WS_CAPTION;
        break;
    }
    // Windows shows the minimise and maximise boxes only along with a system menu, so they depend
    // on biSystemMenu. The default icons, 1 | 2 | 4 = 7, set all three styles.
    if (borderStyle_ != bsNone && (borderIcons_ & biSystemMenu) != 0) {
        params.Style |= WS_SYSMENU;
        if ((borderIcons_ & biMinimize) != 0) {
            params.Style |= WS_MINIMIZEBOX;
        }
        if ((borderIcons_ & biMaximize) != 0) {
            params.Style |= WS_MAXIMIZEBOX;
        }
    }
}
