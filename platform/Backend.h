#pragma once

// The boundary between the form model and a native backend (headless, Qt, Win32).
//
// Contract
// --------
// * The model owns all state and runs every event handler. A backend never decides
//   behaviour: it mirrors model state into native objects and feeds user input back
//   through the model's entry points (TButton::Click, TCheckBox::Click,
//   TEdit::UserSetText, TTrackBar::UserSetPosition, TUpDown::Click,
//   TControl::UserMouseDown/UserMouseUp/UserMouseMove, TWinControl::UserKeyDown/
//   UserKeyUp/UserFocusChange, TForm::UserClose for the close box,
//   TForm::UserSetBounds when the window manager moves or resizes a form,
//   TWinControl::DeliverMessage for native window messages). Keys go to the
//   focused control's UserKeyDown with the character they type, and UserKeyUp
//   (the model gives the form its KeyPreview turn and handles Alt+F4); a control
//   whose TabStop is set takes the focus when clicked or tabbed to; mouse input goes to the control
//   under the pointer (or holding the capture) in its client coordinates. Native
//   push controls (Button, CheckBox, RadioButton) report activation through Click,
//   not through mouse events. Those entry points show an escaping Exception through
//   Application->ShowException themselves, so a backend need not catch anything
//   of the Exception family.
// * Peers. The model calls CreatePeer once per control (labels included), always
//   parent before child and children in z-order (later declared lies above). For a
//   form, `params` is the result of its virtual CreateParams: a non-zero WndParent
//   means "become a child window of that foreign window" (an X11 window id on
//   Linux) and Style carries WS_CHILD/WS_POPUP. Forms are created hidden; the
//   model shows them through UpdatePeer(Visible). The returned handle is what
//   TWinControl::Handle gives: non-zero and unique for windowed controls (0 is fine
//   for a TLabel). At CreatePeer the backend reads the control's whole state from
//   its getters (bounds, caption, enabled, visible, font, colour, checked, range,
//   position, ...). DestroyPeer is called children first, before the control's
//   state goes away.
// * Mirroring. After a model change the model calls UpdatePeer(control, property);
//   the backend reads the new value from the control's getters (Left(), Caption(),
//   Checked(), Position(), ...). Updates never call back into the model's setters,
//   so they never run handlers. A backend must not echo its own input back: the
//   model calls UpdatePeer after UserSetText etc. as well, with the same value.
// * Painting. Controls of kind Panel or Custom (TCustomPanel and descendants, the
//   movie control) are drawn by the model: when the backend needs their
//   pixels it creates a CanvasDevice for the control's client area and calls
//   control.PaintOn(device). Invalidate(control) asks for such a repaint soon;
//   Repaint(control) asks for it now (may paint synchronously). Either may be
//   ignored for natively drawn kinds. Colours reach the device as opaque
//   0xAARRGGBB; images are premultiplied 0xAARRGGBB.
// * FormFrame gives the frame around a form's client area for its BorderStyle
//   (zero for bsNone); the model derives ClientWidth/ClientHeight from it.
// * Loops. RunLoop(done) handles native events, timers and repaints until done()
//   is true; it may be re-entered (modal dialogs, message boxes). Wake() makes a
//   waiting loop re-check done().
// * Timers run on the UI thread from the loop. StartTimer returns an id (> 0);
//   the callback is invoked each interval until StopTimer(id). A callback may stop
//   its own or other timers and start new ones.
// * Modal services (MessageBox, OpenFileDialog, PopupMenu) run their own nested loop
//   in which timers keep ticking, and return the user's answer.
// * TickCountMs is a monotonic millisecond clock (GetTickCount) that controls use to
//   measure elapsed time between timer ticks; under a virtual clock it is that clock.
// * System services return plain results; a service the platform lacks reports
//   failure in the Windows way (0, false, empty).

#include "platform/Graphics.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TControl;
class TWinControl;
class TForm;

namespace glimmer {

// What kind of native object a control needs.
enum class ControlKind {
    Form,
    Button,
    Edit,
    UpDown,
    TrackBar,
    CheckBox,
    RadioButton,
    GroupBox,
    Panel, // a plain panel; painted by the model like every self-painting control
    Label,
    Custom, // any other self-painting control (the movie control, image buttons)
};

// Which piece of model state changed; the backend reads the new value.
enum class PeerProperty {
    Bounds,    // Left(), Top(), Width(), Height() (outer bounds, parent's client coordinates)
    Caption,   // Caption(); for edits Text()
    Enabled,   // Enabled()
    Visible,   // Visible(); showing a form is Visible becoming true
    Checked,   // TCheckBox/TRadioButton Checked()
    Range,     // TUpDown/TTrackBar Min(), Max()
    Position,  // TUpDown/TTrackBar Position()
    Color,     // Color()
    Font,      // Font()
    Cursor,    // Cursor()
    ZOrder,    // order of the parent's children or TabOrder changed
    FormStyle, // TForm BorderStyle(), BorderIcons()
    ImeMode,   // ImeMode()
    Capture,   // the control now holds or lost the mouse capture
};

// The window creation record a form's CreateParams may adjust.
struct CreateParamsRecord {
    std::string Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    HWND WndParent = 0;
};

// Frame thickness around a form's client area.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The frame the forms were designed with, by border style; a borderless form
// has none. Backends whose real frames differ report this one all the same.
FrameMargins ClassicFormFrame(const TForm& form);

// Drawing surface for one paint of one control, in the control's client coordinates.
class CanvasDevice {
  public:
    virtual ~CanvasDevice() = default;
    virtual TSize Size() const = 0;
    // Fills with an opaque 0xAARRGGBB colour.
    virtual void FillRect(const TRect& rect, std::uint32_t argb) = 0;
    // One-pixel line from `from` to `to`, the end point excluded, as Windows draws.
    virtual void DrawLine(TPoint from, TPoint to, std::uint32_t argb) = 0;
    // Draws premultiplied pixels scaled to `dest`.
    virtual void DrawImage(const TRect& dest, const PixelsView& image) = 0;
    // Draws one line of text with its top-left cell corner at `origin`.
    virtual void DrawText(TPoint origin, std::string_view text, const TFont& font,
                          std::uint32_t argb) = 0;
    virtual TSize TextExtent(std::string_view text, const TFont& font) const = 0;
    virtual void SetClip(const TRect& rect) = 0;
    // Device pixels per client pixel: above 1 on a high-density screen, where
    // a picture drawn at this many times the client size shows every pixel.
    virtual double PixelRatio() const { return 1.0; }
};

// One line of an open-file dialog's filter: "FlashMovieFile(*.swf)" with "*.swf".
struct FileFilter {
    std::string description;
    std::string patterns;
};

struct OpenFileRequest {
    std::string title;
    std::vector<FileFilter> filters;
    int filterIndex = 1; // 1-based, as the form library counts
    std::string defaultExt;
    std::string initialDir;
    std::string fileName;
};

// One line of a context menu as the backend shows it; a caption of "-" is a separator.
struct MenuLine {
    std::string caption;
    bool checked = false;
    bool enabled = true;
};

struct RegistryValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

class Backend {
  public:
    virtual ~Backend() = default;

    // Peers.
    virtual HWND CreatePeer(TControl& control, ControlKind kind,
                            const CreateParamsRecord& params) = 0;
    virtual void DestroyPeer(TControl& control) = 0;
    virtual void UpdatePeer(TControl& control, PeerProperty property) = 0;
    virtual void Invalidate(TControl& control) = 0;
    // Asks for a repaint of part of the control's client area; the rest may
    // keep what it shows. Backends that cannot tell parts apart repaint all.
    virtual void InvalidateRect(TControl& control, const TRect& rect) {
        (void)rect;
        Invalidate(control);
    }
    virtual void Repaint(TControl& control) = 0;
    virtual FrameMargins FormFrame(const TForm& form) const = 0;
    // Text size for layout and TCanvas metrics outside a paint.
    virtual TSize TextExtent(std::string_view text, const TFont& font) const = 0;

    // Application->Initialize: per-thread set-up a platform needs before any window
    // (on Windows the single-threaded COM apartment). Nothing by default.
    virtual void InitializeApplication() {}

    // Loops and timers.
    virtual void RunLoop(const std::function<bool()>& done) = 0;
    virtual void ProcessPending() = 0;
    virtual void Wake() = 0;
    virtual int StartTimer(unsigned intervalMs, std::function<void()> onTick) = 0;
    virtual void StopTimer(int timerId) = 0;
    // Milliseconds of a monotonic clock; the steady clock unless overridden.
    virtual std::int64_t TickCountMs() const;

    // Modal services.
    virtual int MessageBox(const std::string& text, const std::string& caption, UINT flags) = 0;
    // Fills request.fileName and returns true when the user accepted.
    virtual bool OpenFileDialog(OpenFileRequest& request) = 0;
    // Shows a context menu at `clientPos` of `control` and returns the index of the
    // line the user picked, or -1 when dismissed. Dismissed at once unless overridden.
    virtual int PopupMenu(TControl& control, TPoint clientPos, const std::vector<MenuLine>& lines);

    // Screen, cursor, foreign windows.
    virtual TSize ScreenSize() const = 0;
    virtual void SetCursorVisible(bool visible) = 0;
    virtual TPoint CursorPos() const = 0;
    virtual void SetCapture(HWND window) = 0;
    virtual void ReleaseCapture() = 0;
    virtual bool WindowRect(HWND window, TRect& rect) const = 0;
    // ShowWindow for handles that are not model peers (foreign windows, the app handle).
    virtual bool ShowForeignWindow(HWND window, int command) = 0;
    // The application's own hidden window.
    virtual HWND ApplicationHandle() = 0;
    // The desktop's own window (X11's root window), or 0 where a program
    // cannot draw on it.
    virtual HWND DesktopWindow() const { return 0; }
    // The system clipboard's text (UTF-8); empty when it holds none.
    virtual std::string ClipboardText() const = 0;
    virtual void SetClipboardText(const std::string& text) = 0;

    // Windows-only services and their stand-ins.
    virtual std::string SystemDirectory() const = 0;
    virtual HMODULE LoadLibrary(const std::string& path) = 0;
    virtual FARPROC ProcAddress(HMODULE module, const std::string& name) = 0;
    virtual void FreeLibrary(HMODULE module) = 0;
    virtual bool VersionInfo(OSVERSIONINFOA& info) = 0;
    virtual bool RegistryKeyExists(HKEY root, const std::string& path) = 0;
    virtual bool CreateRegistryKey(HKEY root, const std::string& path) = 0;
    virtual std::optional<RegistryValue> ReadRegistryValue(HKEY root, const std::string& path,
                                                           const std::string& name) = 0;
};

// The backend the model talks to. The program installs one before creating the
// application object; tests install the headless one.
Backend& CurrentBackend();
void InstallBackend(Backend* backend);
bool HasBackend();

} // namespace glimmer
