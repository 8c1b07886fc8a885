/*
 * Connects the form model to Qt. CreatePeer builds a widget for a control, enters it in the peer
 * table and has the router watch it; later updates and repaints look the widget up there, and
 * quietly do nothing when it is gone. Forms also pass through the grab, desktop and foreign-window
 * helpers, whose callbacks are wired up in the constructor. Waiting is done in nested event loops,
 * each with its own end condition, which Wake tests. Dialogs and menus run inside a ModalPause,
 * which gives the pointer and cursor back to the user for that time.
 */
#include "platform/qt/QtBackend.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/InitialFocus.h"
#include "platform/qt/ModalDialogs.h"
#include "platform/qt/PainterDevice.h"
#include "platform/qt/PeerWidgets.h"
#include "platform/qt/QtConversions.h"

#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <iostream>
#include <sys/utsname.h>
#include <utility>

namespace glimmer {

using qt::Peer;

namespace {

// nextHandle_ starts at kApplicationHandle and is raised before use, so the first peer gets
// 0xA0000010 and the second 0xA0000020.
constexpr HWND kHandleStep = 0x10;
} // namespace

// Works by scope: the destructor undoes the constructor's steps in reverse order, also when the
// dialog call leaves by an exception. cursorHidden_ is left as it is, since it records what the
// model asked for and tells the destructor whether to hide the cursor again.
class QtBackend::ModalPause {
  public:
    explicit ModalPause(QtBackend& backend) : backend_(backend) {
        backend_.grab_.Suspend();
        if (backend_.cursorHidden_) {
            QGuiApplication::restoreOverrideCursor();
        }
    }
    ~ModalPause() {
        if (backend_.cursorHidden_) {
            QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        }
        backend_.grab_.Resume();
    }
    ModalPause(const ModalPause&) = delete;
    ModalPause& operator=(const ModalPause&) = delete;

  private:
    QtBackend& backend_;
};

QtBackend::QtBackend(int& argc, char** argv) : app_(argc, argv) {
    // Otherwise Qt could end the program when its last visible window closes, for instance a
    // dialog shown before any form. The model decides when the run ends.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    router_.OnFormGeometry = [this](Peer& peer) { FormGeometryReported(peer); };
    foreignEvents_.OnResized = [this](unsigned long window, QSize size) {
        HostResized(window, size);
    };
    foreignEvents_.OnDestroyed = [this](unsigned long window) { HostDestroyed(window); };
    foreignEvents_.OnExposed = [this](unsigned long window) { desktop_.Exposed(window); };
    // Installed after the callbacks are set, because native events may arrive through the filter
    // from here on.
    app_.installNativeEventFilter(&foreignEvents_);
    termSignals_.OnSignal = [this](int) { CloseForSignal(); };
}

QtBackend::~QtBackend() {
    // Removed first, so that the native events caused by the teardown below no longer call back
    // into this object.
    app_.removeNativeEventFilter(&foreignEvents_);
    grab_.Stop();
    if (cursorHidden_) {
        QGuiApplication::restoreOverrideCursor();
    }
    // Ticks already queued hold only weak pointers, so they find their slot gone and do nothing.
    timers_.clear();
    // Deleting a parent widget deletes its children too. The QPointers of those children then read
    // null, and deleting null does nothing, so no widget is deleted twice.
    std::vector<QPointer<QWidget>> widgets;
    peers_.ForEach([&](Peer& peer) { widgets.push_back(peer.widget); });
    for (const auto& widget : widgets) {
        delete widget.data();
    }
    // Widgets that DestroyPeer handed to deleteLater are deleted now, while the application object
    // still exists; app_ is the first member and so is destroyed last.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Null both for a control without a peer and for one whose widget has already been deleted.
QWidget* QtBackend::PeerWidget(const TControl& control) const {
    const Peer* peer = peers_.Find(control);
    return peer != nullptr ? peer->widget.data() : nullptr;
}

HWND QtBackend::DesktopWindow() const {
    return qt::X11RootWindow();
}

std::string QtBackend::ClipboardText() const {
    return QGuiApplication::clipboard()->text().toStdString();
}

void QtBackend::SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

// --- peers -------------------------------------------------------------------

HWND QtBackend::CreatePeer(TControl& control, ControlKind kind, const CreateParamsRecord& params) {
    nextHandle_ += kHandleStep;
    const HWND handle = nextHandle_;
    // A handle that is not one of ours finds no peer and leaves parentWidget null. For a form this
    // selects the top-level path below, where the handle decides again: 0 gives an ordinary
    // window, the root window gives drawing on the desktop, and another value is the window to
    // live in.
    Peer* parent = peers_.FindByHandle(params.WndParent);
    QWidget* parentWidget = parent != nullptr ? parent->widget.data() : nullptr;
    if (kind == ControlKind::Form && parentWidget == nullptr) {
        QWidget* widget = CreateFormWidget(control, params);
        Peer& peer = peers_.Add(control, kind, handle, widget);
        router_.Watch(*widget);
        if (params.WndParent != 0 && params.WndParent == DesktopWindow()) {
            DrawOnDesktop(peer, params.WndParent);
        } else if (params.WndParent != 0) {
            EmbedInForeignWindow(peer, params.WndParent);
        }
        ApplyFormGeometry(peer);
        return handle;
    }
    // A form placed inside one of our own peers also comes this way and becomes a child widget.
    QWidget* widget = qt::CreateControlWidget(control, kind, parentWidget);
    peers_.Add(control, kind, handle, widget);
    router_.Watch(*widget);
    return handle;
}

void QtBackend::DestroyPeer(TControl& control) {
    // Taking the entry out first means that lookups for this control fail from here on. The
    // helpers that may refer to the widget then let go of it one by one, before it is deleted. A
    // control without a peer is ignored.
    std::unique_ptr<Peer> peer = peers_.Remove(control);
    if (!peer || peer->widget == nullptr) {
        return;
    }
    QWidget* widget = peer->widget;
    blankets_.Remove(*widget);
    desktop_.Stop(*widget);
    router_.Unwatch(*widget);
    qt::DetachWidget(*widget);
    // Must happen while the widget still exists, since releasing the grab goes through its window
    // handle.
    if (grab_.Target() == widget) {
        grab_.Stop();
    }
    if (peer->hostWindow) {
        // The host must not take our window with it: leave it first.
        if (!peer->hostDestroyed) {
            // Skipped once the host is destroyed: X11 destroys child windows along with their
            // parent, so nothing is left to hide.
            widget->hide();
        }
        delete widget;
        return;
    }
    widget->hide();
    // The widget may be delivering the event whose handler destroys the control.
    widget->deleteLater();
}

void QtBackend::UpdatePeer(TControl& control, PeerProperty property) {
    Peer* peer = peers_.Find(control);
    if (peer == nullptr || peer->widget == nullptr) {
        return;
    }
    // Stacking concerns the children rather than the control itself, so it is handled before forms
    // and other controls part ways.
    if (property == PeerProperty::ZOrder) {
        qt::MirrorChildOrder(control, [this](TControl& child) { return PeerWidget(child); });
        return;
    }
    // Only a form that is a window of its own takes the form path; one inside another peer is
    // mirrored like a plain control.
    if (peer->kind == ControlKind::Form && peer->widget->isWindow()) {
        UpdateForm(*peer, property);
        return;
    }
    qt::MirrorProperty(*peer->widget, control, peer->kind, property);
}

void QtBackend::CloseForSignal() {
    // Ends the nested loops of open menus and dialogs first.
    for (int open = 0; open < 16 && QApplication::activePopupWidget() != nullptr; ++open) {
        // The limit of 16 rounds keeps a popup that refuses to close from holding up the shutdown
        // for good.
        QApplication::activePopupWidget()->close();
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window);
            dialog != nullptr && dialog->isVisible()) {
            // Ends the dialog as if it had been cancelled, so the code waiting for its answer can
            // return.
            dialog->reject();
        }
    }
    // Without an application object there is no main form to ask, so Qt's loop is left directly.
    if (Application == nullptr) {
        QCoreApplication::exit(0);
        return;
    }
    if (TForm* main = Application->MainForm()) {
        // Nobody may be there to answer a box: an error on the way out (a
        // failed save) goes to standard error instead.
        auto shown = std::exchange(Application->OnException, [](TObject*, const Exception& error) {
            std::cerr << error.Message << '\n';
        });
        main->UserClose();
        // The program may run on for a while after the close, so the usual handler is put back.
        Application->OnException = std::move(shown);
    }
    // The signal ends the program even when the close is refused.
    if (!Application->Terminated()) {
        Application->Terminate();
    }
}

void QtBackend::Invalidate(TControl& control) {
    if (QWidget* widget = PeerWidget(control)) {
        // Only schedules a paint, so several calls in a row can end in a single one. Repaint, by
        // contrast, paints before it returns.
        widget->update();
        RedrawDesktop(control);
    }
}

void QtBackend::InvalidateRect(TControl& control, const TRect& rect) {
    if (QWidget* widget = PeerWidget(control)) {
        widget->update(qt::ToQRect(rect));
        RedrawDesktop(control, qt::ToQRect(rect));
    }
}

void QtBackend::Repaint(TControl& control) {
    if (QWidget* widget = PeerWidget(control)) {
        widget->repaint();
        RedrawDesktop(control);
    }
}

// Part of a control of a form drawn on the desktop.
void QtBackend::RedrawDesktop(const TControl& control, const QRect& part) {
    const TForm* form = control.ParentForm();
    QWidget* formWidget = form != nullptr ? PeerWidget(*form) : nullptr;
    QWidget* widget = PeerWidget(control);
    // Covers a control with no parent form, missing widgets and forms that have an ordinary
    // window, for which the widget update was enough.
    if (formWidget == nullptr || widget == nullptr || !desktop_.Draws(*formWidget)) {
        return;
    }
    // The desktop painter works in form coordinates. In a control at (40, 20) of the form, a part
    // at (2, 3) sized 10 by 5 is scheduled at (42, 23) with the same size. The form's own
    // rectangles need no mapping.
    const QPoint corner =
        widget == formWidget ? part.topLeft() : widget->mapTo(formWidget, part.topLeft());
    desktop_.Schedule(QRect(corner, part.size()));
}

// A form drawn on the desktop has no window to repaint: it is drawn anew.
void QtBackend::RedrawDesktop(const TControl& control) {
    const TForm* form = control.ParentForm();
    const QWidget* widget = form != nullptr ? PeerWidget(*form) : nullptr;
    if (widget != nullptr && desktop_.Draws(*widget)) {
        desktop_.Schedule();
    }
}

TSize QtBackend::TextExtent(std::string_view text, const TFont& font) const {
    return qt::MeasureText(text, font);
}

// --- loops and timers ----------------------------------------------------------

void QtBackend::RunLoop(const std::function<bool()>& done) {
    // A condition that already holds must not start the loop, as no Wake may follow to end it.
    if (done()) {
        return;
    }
    QEventLoop loop;
    // Only the address of `done` is kept. It stays valid because the caller's function object
    // outlives this call, and the entry is removed before returning.
    loops_.push_back(Loop{&loop, &done});
    loop.exec();
    loops_.erase(std::find_if(loops_.begin(), loops_.end(),
                              [&](const Loop& entry) { return entry.loop == &loop; }));
}

void QtBackend::ProcessPending() {
    // Handles what is already waiting and returns without blocking for more.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtBackend::Wake() {
    ExitFinishedLoops();
    // Also once more from the loop, for a condition that turns true just after.
    QTimer::singleShot(0, &app_, [this] { ExitFinishedLoops(); });
}

// Tells each finished loop to exit, not just the innermost. An outer loop that is done still
// returns only after the loops nested in it have ended. The conditions must not start or end a
// RunLoop themselves, since that would change loops_ while it is being walked.
void QtBackend::ExitFinishedLoops() {
    for (const Loop& entry : loops_) {
        if ((*entry.done)()) {
            entry.loop->exit(0);
        }
    }
}

// Ticks run from the loop, not inside Qt's timer activation, which Qt does not
// re-enter: a handler that opens a dialog still gets its own ticks meanwhile, as
// with Windows timers. Like those, at most one tick waits at a time.
struct QtBackend::TimerSlot {
    QTimer timer;
    std::function<void()> tick;
    // Set from a timeout until its queued tick starts; timeouts in between are dropped.
    bool pending = false;
    // Erasing the slot is not enough when StopTimer is called from the handler itself: the running
    // tick keeps the slot alive, so another tick queued meanwhile would still find it. This flag
    // stops that one.
    bool stopped = false;
};

int QtBackend::StartTimer(unsigned intervalMs, std::function<void()> onTick) {
    const int id = nextTimer_++;
    auto slot = std::make_shared<TimerSlot>();
    slot->tick = std::move(onTick);
    slot->timer.setTimerType(Qt::PreciseTimer);
    // QTimer takes a signed int, so larger values are cut: 3000000000 ms becomes 2147483647
    // instead of turning negative.
    slot->timer.setInterval(static_cast<int>(std::min<unsigned>(intervalMs, INT32_MAX)));
    // The connection belongs to the slot's own timer. Capturing the shared pointer there would
    // make the slot keep itself alive forever.
    const std::weak_ptr<TimerSlot> weak = slot;
    QObject::connect(&slot->timer, &QTimer::timeout, &slot->timer, [this, weak] {
        const auto due = weak.lock();
        if (!due || due->pending) {
            return;
        }
        due->pending = true;
        QMetaObject::invokeMethod(
            &app_,
            [weak] {
                const auto ticking = weak.lock(); // keeps the slot while its handler runs
                if (ticking && !ticking->stopped) {
                    // Cleared before the handler runs, so that a loop the handler opens can queue
                    // and deliver the next tick.
                    ticking->pending = false;
                    ticking->tick();
                }
            },
            Qt::QueuedConnection);
    });
    slot->timer.start();
    timers_[id] = std::move(slot);
    return id;
}

// May be called from the timer's own handler: this drops only the table's reference, and the
// running tick holds the slot and its QTimer until it returns. Unknown or already stopped ids are
// ignored.
void QtBackend::StopTimer(int timerId) {
    const auto found = timers_.find(timerId);
    if (found == timers_.end()) {
        return;
    }
    found->second->stopped = true;
    found->second->timer.stop();
    timers_.erase(found);
}

// --- modal services -------------------------------------------------------------

QWidget* QtBackend::DialogParent() const {
    // Prefers the active window, then the visible main form, then no parent at all. Forms living
    // in a foreign window are passed over in both steps, and an active window without a peer, such
    // as another dialog, leads on to the main form.
    QWidget* active = QApplication::activeWindow();
    const Peer* peer = active != nullptr ? peers_.FindByWidget(active) : nullptr;
    if (peer != nullptr && peer->foreignParent == 0) {
        return active;
    }
    TForm* main = Application != nullptr ? Application->MainForm() : nullptr;
    const Peer* mainPeer = main != nullptr ? peers_.Find(*main) : nullptr;
    if (mainPeer != nullptr && mainPeer->foreignParent == 0 && mainPeer->widget != nullptr &&
        mainPeer->widget->isVisible()) {
        return mainPeer->widget;
    }
    return nullptr;
}

int QtBackend::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
    // Destroyed only after the call in the return statement has finished, so the pause covers the
    // whole time the box is open.
    ModalPause pause(*this);
    return qt::RunMessageBox(DialogParent(), text, caption, flags);
}

bool QtBackend::OpenFileDialog(OpenFileRequest& request) {
    ModalPause pause(*this);
    return qt::RunOpenFileDialog(DialogParent(), request);
}

int QtBackend::PopupMenu(TControl& control, TPoint clientPos, const std::vector<MenuLine>& lines) {
    QWidget* widget = PeerWidget(control);
    // Without a widget there is nothing to place the menu on, and the result is -1.
    if (widget == nullptr) {
        return -1;
    }
    ModalPause pause(*this);
    return qt::RunPopupMenu(widget, widget->mapToGlobal(QPoint(clientPos.x, clientPos.y)), lines);
}

// --- screen, cursor, foreign windows --------------------------------------------

TSize QtBackend::ScreenSize() const {
    const QRect screen = qt::PrimaryScreenRect();
    return TSize{screen.width(), screen.height()};
}

void QtBackend::SetCursorVisible(bool visible) {
    // Qt keeps override cursors on a stack. Acting only on a real change keeps pushes and pops
    // paired: hiding twice pushes one blank cursor, and a single show removes it.
    if (visible == !cursorHidden_) {
        return;
    }
    cursorHidden_ = !visible;
    if (cursorHidden_) {
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

TPoint QtBackend::CursorPos() const {
    // Qt reports the position in its own desktop coordinates. With the origin at (1920, 0), a
    // pointer at (2000, 50) is reported as (80, 50).
    const QPoint pos = QCursor::pos() - qt::DesktopOrigin();
    return TPoint{pos.x(), pos.y()};
}

void QtBackend::SetCapture(HWND window) {
    Peer* peer = peers_.FindByHandle(window);
    // Mouse input goes to the capturing control by routing; a top-level form also
    // takes the pointer and keyboard from the rest of the screen.
    if (peer != nullptr && peer->kind == ControlKind::Form && peer->foreignParent == 0 &&
        peer->widget != nullptr && peer->widget->isWindow()) {
        grab_.Start(*peer->widget);
    }
}

void QtBackend::ReleaseCapture() {
    // Stop also forgets the target, so the end of a later ModalPause does not take the grab again.
    grab_.Stop();
}

bool QtBackend::WindowRect(HWND window, TRect& rect) const {
    // The application handle belongs to no X11 window, so it is turned down before the lookup and
    // `rect` stays untouched.
    return window != kApplicationHandle && qt::ForeignWindowRect(window, rect);
}

bool QtBackend::ShowForeignWindow(HWND window, int command) {
    if (window == kApplicationHandle) {
        return true; // the application window is never shown on this platform
    }
    return qt::ShowForeignWindow(window, command);
}

// --- Windows-only services --------------------------------------------------------

std::string QtBackend::SystemDirectory() const {
    return "/usr/lib";
}

HMODULE QtBackend::LoadLibrary(const std::string& /*path*/) {
    return 0; // no Windows libraries here
}

FARPROC QtBackend::ProcAddress(HMODULE /*module*/, const std::string& /*name*/) {
    return nullptr;
}

void QtBackend::FreeLibrary(HMODULE /*module*/) {}

bool QtBackend::VersionInfo(OSVERSIONINFOA& info) {
    utsname system{};
    unsigned major = 0;
    unsigned minor = 0;
    if (uname(&system) == 0) {
        // Reads just the two leading numbers: a release of "6.8.0-45-generic" gives 6 and 8. If
        // uname fails or the text does not start with a number, both stay 0, and the call still
        // reports success.
        std::sscanf(system.release, "%u.%u", &major, &minor);
    }
    info.dwMajorVersion = major;
    info.dwMinorVersion = minor;
    info.dwBuildNumber = 0;
    info.dwPlatformId = VER_PLATFORM_WIN32_NT;
    std::memset(info.szCSDVersion, 0, sizeof info.szCSDVersion);
    return true;
}

bool QtBackend::RegistryKeyExists(HKEY /*root*/, const std::string& /*path*/) {
    return false;
}

bool QtBackend::CreateRegistryKey(HKEY /*root*/, const std::string& /*path*/) {
    return false;
}

std::optional<RegistryValue> QtBackend::ReadRegistryValue(HKEY /*root*/,
                                                          const std::string& /*path*/,
                                                          const std::string& /*name*/) {
    return std::nullopt;
}

} // namespace glimmer
