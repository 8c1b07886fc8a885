/*
 * Runs the saver window in one of three settings: a preview pane, a foreign host window or the
 * whole screen. The constructor builds the controls and binds the handlers, CreateParams picks the
 * parent window, and FormCreate sizes the form and the movie area before starting playback.
 * FlashWidth and FlashHeight carry that area from the sizing methods to PlaceFlash, which centres
 * it. Input closes the form only when it owns the screen, and FormCloseQuery can still refuse.
 * PreviewState and HostWindow must be filled in before the window is created, since these branches
 * read them.
 */
#include "forms/View.h"

#include "flash/ShockwaveFlashObjects_OCX.h"
#include "forms/ViewPassword.h"
#include "platform/Application.h"
#include "platform/SysUtils.h"
#include "platform/Timer.h"
#include "platform/WinApi.h"
#include "settings/HostWindow.h"
#include "settings/SaverSettings.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

TViewForm* ViewForm = nullptr;

namespace {

// A pointer move of more than this many pixels on either axis ends the run.
constexpr std::int64_t MoveLimit = 30;

// Widened to 64 bits so that the difference cannot overflow. From 100, a move to 130 is tolerated
// and one to 131 is too far.
bool MovedTooFar(LONG from, int to) {
    return std::llabs(static_cast<std::int64_t>(to) - from) > MoveLimit;
}

// Signed halving that drops the remainder toward zero: a movie area larger
// than the form gets a negative offset and is cut off on both sides.
int CentredOffset(int outer, int inner) {
    // A movie 480 high in a form 600 high gets 60; one 800 high gets -100.
    return static_cast<int>((static_cast<std::int64_t>(outer) - inner) / 2);
}

} // namespace

TViewForm::TViewForm(TComponent* owner) : TForm(owner) {
    LoadLayout();
    Randomize();
}

void TViewForm::LoadLayout() {
    SetName("ViewForm");
    SetBorderStyle(bsNone);
    SetBorderIcons(0);
    SetColor(clBlack);
    SetCaption("ViewForm");
    // The form sees keys before the focused control does, so FormKeyDown works even while the
    // movie control has the focus.
    SetKeyPreview(true);

    ShockwaveFlash2 = new TShockwaveFlash(this);
    ShockwaveFlash2->SetName("ShockwaveFlash2");
    ShockwaveFlash2->SetParent(this);
    ShockwaveFlash2->SetBounds(176, 120, 640, 480);
    ShockwaveFlash2->SetLoop(false);
    ShockwaveFlash2->SetQuality2("High");
    ShockwaveFlash2->SetWMode("Window");
    ShockwaveFlash2->SetScale("ShowAll");
    ShockwaveFlash2->SetAutoStart(true);
    ShockwaveFlash2->SetMenu(false);
    // A movie that cannot be shown leaves the saver's black, not a white box.
    ShockwaveFlash2->SetEmptyColor(0);

    Timer2 = new TTimer(this);
    Timer2->SetName("Timer2");
    Timer2->SetEnabled(false);
    Timer2->OnTimer = Handler(this, &TViewForm::Timer2Timer);

    OnCreate = Handler(this, &TViewForm::FormCreate);
    OnShow = Handler(this, &TViewForm::FormShow);
    OnKeyDown = Handler(this, &TViewForm::FormKeyDown);
    OnMouseDown = Handler(this, &TViewForm::FormMouseDown);
    OnMouseMove = Handler(this, &TViewForm::FormMouseMove);
    OnCloseQuery = Handler(this, &TViewForm::FormCloseQuery);
    OnClose = Handler(this, &TViewForm::FormClose);
}

// The base class fills the parameters first, and this override then changes them. WS_POPUP has to
// go because a window cannot be both a popup and a child.
void TViewForm::CreateParams(TCreateParams& params) {
    TForm::CreateParams(params);
    HWND parent = 0;
    if (PreviewState.IsPreview) {
        parent = PreviewState.PreviewParent;
    } else if (HostWindow.IsHosted) {
        parent = HostWindow.Window; // 0: the whole screen, as a window of our own
    }
    if (PreviewState.IsPreview || parent != 0) {
        params.WndParent = parent;
        params.Style = (params.Style & ~WS_POPUP) | WS_CHILD;
    }
}

// Preview is tested first, so it wins if both flags are set. When TakeOverScreen returns false the
// close is already requested, and playback must not start.
void TViewForm::FormCreate(TObject*) {
    TitleTicks = 0;
    if (PreviewState.IsPreview) {
        SizeForPreview();
    } else if (HostWindow.IsHosted) {
        SizeForHostWindow();
    } else if (!TakeOverScreen()) {
        return;
    }
    GetCursorPos(&StartCursorPos);
    SetImeMode(imDisable);
    StartPlayback();
}

void TViewForm::SizeForPreview() {
    SetLeft(0);
    SetTop(0);
    SetWidth(PreviewState.PreviewRect.Right - PreviewState.PreviewRect.Left);
    SetHeight(PreviewState.PreviewRect.Bottom - PreviewState.PreviewRect.Top);
    FlashWidth = Width();
    FlashHeight = Height();
    followsHost_ = true;
}

// Until followsHost_ is set, just the base class reacts, so the bounds assigned during creation do
// not place the movie from a half-set area.
void TViewForm::BoundsChanged() {
    TForm::BoundsChanged();
    if (!followsHost_) {
        return;
    }
    if (PreviewState.IsPreview) {
        FlashWidth = Width();
        FlashHeight = Height();
    } else {
        SizeMovieForHostWindow();
    }
    PlaceFlash();
}

// XScreenSaver's window takes the place of the screen; the daemon owns the
// pointer and the keyboard, so nothing is hidden or captured.
void TViewForm::SizeForHostWindow() {
    TRect host{};
    // Without a window, or if its rectangle cannot be read, the screen's size serves instead. In
    // the second case followsHost_ is still set below, so a later resize corrects the size.
    if (HostWindow.Window != 0 && GetWindowRect(HostWindow.Window, &host)) {
        FillScreen(host.Right - host.Left, host.Bottom - host.Top);
        SizeMovieForHostWindow();
    } else {
        FillScreen(Screen->Width(), Screen->Height());
    }
    // The daemon may size its window after ours exists, and again later.
    followsHost_ = HostWindow.Window != 0;
}

void TViewForm::SizeMovieForHostWindow() {
    FillScreen(Width(), Height());
    if (FlashWidth <= Width() && FlashHeight <= Height()) {
        return;
    }
    // Shrunk as a whole, so the movie keeps its proportions.
    const std::int64_t width = std::max(FlashWidth, 1);
    // At least 1, like the width, because both serve as divisors below.
    const std::int64_t height = std::max(FlashHeight, 1);
    // Compares the proportions by cross-multiplying, in 64 bits, to find the side that limits the
    // scale. For 640 x 480 in a 320 x 200 window, 128000 is not above 153600, so the height limits
    // and the movie becomes 266 x 200.
    if (width * Height() > height * Width()) {
        FlashHeight = static_cast<int>(height * Width() / width);
        FlashWidth = Width();
    } else {
        FlashWidth = static_cast<int>(width * Height() / height);
        FlashHeight = Height();
    }
}

bool TViewForm::TakeOverScreen() {
    FillScreen(Screen->Width(), Screen->Height());
    ShowCursor(FALSE);
    OSVERSIONINFOA version{};
    // GetVersionExA fails unless the structure's size is filled in beforehand.
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExA(&version)) {
        Close();
        return false;
    }
    PlatformId = version.dwPlatformId;
    // With the capture, mouse messages reach the form even when the pointer is over the movie
    // control's own window.
    SetCapture(Handle());
    return true;
}

// The movie area is taken from the form's actual size in full-screen mode. Otherwise it comes from
// the settings unchecked against the form, so it may be larger.
void TViewForm::FillScreen(int width, int height) {
    SetLeft(0);
    SetTop(0);
    SetWidth(width);
    SetHeight(height);
    if (SaverSettings.FullScreen) {
        FlashWidth = Width();
        FlashHeight = Height();
    } else {
        FlashWidth = SaverSettings.ScreenWidth;
        FlashHeight = SaverSettings.ScreenHeight;
    }
}

// Taking the cursor position again keeps pointer movement between creation and showing from
// counting toward the limit.
void TViewForm::FormShow(TObject*) {
    ShowWindow(Application->Handle(), SW_HIDE);
    GetCursorPos(&StartCursorPos);
}

bool TViewForm::EndsOnInput() const {
    return !PreviewState.IsPreview && !HostWindow.IsHosted;
}

void TViewForm::FormKeyDown(TObject*, WORD&, TShiftState) {
    if (EndsOnInput()) {
        Close();
    }
}

void TViewForm::FormMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    if (EndsOnInput()) {
        Close();
    }
}

// Client coordinates can be compared with the stored screen position because a form that owns the
// screen is borderless and sits at 0, 0.
void TViewForm::FormMouseMove(TObject*, TShiftState, int x, int y) {
    if (!EndsOnInput()) {
        return;
    }
    if (MovedTooFar(StartCursorPos.x, x)) {
        Close();
    } else if (MovedTooFar(StartCursorPos.y, y)) {
        Close();
    }
}

void TViewForm::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case WM_SYSCOMMAND:
        WMSysCommand(message);
        break;
    case WM_HOTKEY:
        WMHotKey(message);
        break;
    default:
        TForm::Dispatch(message);
        break;
    }
}

// The system must not start another screen saver over this one.
void TViewForm::WMSysCommand(TMessage& message) {
    if (message.WParam == SC_SCREENSAVE) {
        message.Result = 1;
        return;
    }
    // Goes to the base class directly; calling this class's own Dispatch would lead back here
    // without end.
    TForm::Dispatch(message);
}

// Hot keys must not reach other programs while the saver runs.
void TViewForm::WMHotKey(TMessage&) {}

// PlatformId is filled in by TakeOverScreen alone, so the preview and hosted cases must be
// answered before it is consulted.
void TViewForm::FormCloseQuery(TObject*, bool& canClose) {
    if (PreviewState.IsPreview || HostWindow.IsHosted) {
        canClose = true;
    } else if (PlatformId == VER_PLATFORM_WIN32_NT) {
        canClose = true;
    } else {
        canClose = Windows9xPasswordAllowsClose(*this);
    }
}

// The timer stops first, so no further tick works on a form that is closing.
void TViewForm::FormClose(TObject*, TCloseAction&) {
    Timer2->SetEnabled(false);
    ReleaseCapture();
}

// Needs FlashWidth and FlashHeight set beforehand. A 640 x 480 movie on a 1024 x 768 form lands at
// left 192, top 144.
void TViewForm::PlaceFlash() {
    ShockwaveFlash2->SetHeight(FlashHeight);
    ShockwaveFlash2->SetTop(CentredOffset(Height(), FlashHeight));
    ShockwaveFlash2->SetWidth(FlashWidth);
    ShockwaveFlash2->SetLeft(CentredOffset(Width(), FlashWidth));
    ShockwaveFlash2->Repaint();
}
