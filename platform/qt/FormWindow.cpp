/*
 * Carries a form's state to its Qt widget and brings changes made on the screen back to the form.
 * UpdateForm is the way in for single properties; showing, flags and geometry call one another,
 * because covering the primary screen decides both the flags and the way of showing. Positions and
 * sizes asked of Qt are remembered, so FormGeometryReported can tell their echo from a user's
 * change. A form with a foreign parent instead takes its bounds from that window, through
 * FitToHost and HostResized. Once `hostDestroyed` is set, the widget is neither shown nor hidden
 * from here.
 */
#include "platform/qt/FormWindow.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/qt/InitialFocus.h"
#include "platform/qt/PeerWidgets.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtConversions.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace glimmer::qt {

Qt::WindowFlags FormWindowFlags(const TForm& form, bool fullScreen) {
    Qt::WindowFlags flags = Qt::Window;
    switch (form.BorderStyle()) {
    case bsNone:
        flags |= Qt::FramelessWindowHint;
        break;
    case bsDialog:
        flags = Qt::Dialog;
        break;
    case bsToolWindow:
    case bsSizeToolWin:
        flags = Qt::Tool;
        break;
    case bsSingle:
    case bsSizeable:
        break;
    }
    if (form.BorderStyle() != bsNone) {
        // CustomizeWindowHint switches off Qt's default decorations, so the title bar gets just
        // the buttons named below.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        const TBorderIcons icons = form.BorderIcons();
        if ((icons & biSystemMenu) != 0) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            // Qt::Widget is zero and adds nothing; it only gives both branches a flag type.
            // Without the system menu icon, the minimize and maximize icons have no effect.
            flags |= (icons & biMinimize) != 0 ? Qt::WindowMinimizeButtonHint : Qt::Widget;
            flags |= (icons & biMaximize) != 0 ? Qt::WindowMaximizeButtonHint : Qt::Widget;
        }
    }
    if (fullScreen) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    return flags;
}

QRect PrimaryScreenRect() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QPoint DesktopOrigin() {
    return PrimaryScreenRect().topLeft();
}

// Works in the form's coordinates, where the primary screen starts at (0, 0), so its size is
// enough. On a 1920x1080 screen, a borderless form at (-10, -10) must be at least 1930x1090.
bool CoversPrimaryScreen(const TForm& form) {
    const QSize screen = PrimaryScreenRect().size();
    return form.BorderStyle() == bsNone && form.Left() <= 0 && form.Top() <= 0 &&
           form.Left() + form.Width() >= screen.width() &&
           form.Top() + form.Height() >= screen.height();
}

} // namespace glimmer::qt

namespace glimmer {

using qt::Peer;

namespace {

// A request that is never reported back would stay in the queue; past this many, the oldest are
// dropped.
constexpr std::size_t kPendingLimit = 8;

template <class T> void Remember(std::deque<T>& pending, const T& value) {
    pending.push_back(value);
    while (pending.size() > kPendingLimit) {
        pending.pop_front();
    }
}

// Drops `value` and everything asked for before it; true when it was there.
template <class T> bool Consume(std::deque<T>& pending, const T& value) {
    const auto found = std::find(pending.begin(), pending.end(), value);
    if (found == pending.end()) {
        return false;
    }
    // With 100, 200 and 300 asked for, a report of 200 removes 100 and 200 and leaves 300 to come.
    pending.erase(pending.begin(), found + 1);
    return true;
}

// The cast is unchecked: call it only for peers whose control is a form.
TForm& FormOf(Peer& peer) {
    return static_cast<TForm&>(*peer.control);
}

} // namespace

QWidget* QtBackend::CreateFormWidget(TControl& control, const CreateParamsRecord& params) {
    auto& form = static_cast<TForm&>(control);
    auto* widget = new QWidget(nullptr, qt::FormWindowFlags(form, false));
    // Closing must not delete the widget, since the peer goes on using it.
    widget->setAttribute(Qt::WA_DeleteOnClose, false);
    widget->setMouseTracking(true);
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->setWindowTitle(qt::ToQString(params.Caption));
    widget->setEnabled(form.Enabled());
    qt::MirrorColor(*widget, form, ControlKind::Form);
    qt::MirrorFont(*widget, form, ControlKind::Form);
    qt::MirrorCursor(*widget, form);
    widget->setAttribute(Qt::WA_InputMethodEnabled, form.ImeMode() != imDisable);
    return widget;
}

void QtBackend::EmbedInForeignWindow(Peer& peer, HWND parent) {
    if (!qt::OnX11()) {
        return; // only X11 knows foreign windows: the form stays a window of its own
    }
    // From here on the form counts as hosted: flags, geometry and frame take their other branch.
    peer.foreignParent = parent;
    TRect hostRect;
    if (!qt::ForeignWindowRect(parent, hostRect) || !qt::WatchForeignWindow(parent)) {
        // Nothing to live in: end as if the window had gone.
        peer.hostDestroyed = true;
        // Queued, so the form is closed from the event loop and not inside this call. With the
        // widget as context, the call is dropped if the widget goes first.
        QTimer::singleShot(0, peer.widget, [this, parent] { HostDestroyed(parent); });
        return;
    }
    peer.hostWindow.reset(QWindow::fromWinId(parent));
    peer.widget->setWindowFlags(Qt::FramelessWindowHint);
    peer.widget->setAttribute(Qt::WA_NativeWindow);
    // Called for its effect: it creates the native window, without which windowHandle() would be
    // null in the next line.
    peer.widget->winId();
    peer.widget->windowHandle()->setParent(peer.hostWindow.get());
    TControl* control = peer.control;
    QTimer::singleShot(0, peer.widget, [this, control] { FitToHost(*control); });
}

// The widget is not put inside the desktop window; the painter draws it there. Setting the foreign
// parent makes the form follow the desktop's size as an embedded one follows its host.
void QtBackend::DrawOnDesktop(Peer& peer, HWND desktop) {
    peer.foreignParent = desktop;
    qt::WatchForeignWindow(desktop); // the desktop's size follows the screens'
    desktop_.Start(*peer.widget, desktop);
    TControl* control = peer.control;
    QTimer::singleShot(0, peer.widget, [this, control] { FitToHost(*control); });
}

void QtBackend::UpdateForm(Peer& peer, PeerProperty property) {
    TForm& form = FormOf(peer);
    QWidget& widget = *peer.widget;
    switch (property) {
    case PeerProperty::Bounds:
        ApplyFormGeometry(peer);
        break;
    case PeerProperty::Caption:
        widget.setWindowTitle(qt::ToQString(form.Caption()));
        break;
    case PeerProperty::Enabled:
        widget.setEnabled(form.Enabled());
        break;
    case PeerProperty::Visible:
        if (form.Visible()) {
            ShowForm(peer);
        } else if (!peer.hostDestroyed) {
            blankets_.Remove(widget);
            widget.hide();
        }
        break;
    case PeerProperty::Color:
        qt::MirrorColor(widget, form, ControlKind::Form);
        break;
    case PeerProperty::Font:
        qt::MirrorFont(widget, form, ControlKind::Form);
        break;
    case PeerProperty::Cursor:
        qt::MirrorCursor(widget, form);
        break;
    case PeerProperty::FormStyle:
        ApplyFormFlags(peer);
        ApplyFormGeometry(peer);
        break;
    case PeerProperty::ImeMode:
        widget.setAttribute(Qt::WA_InputMethodEnabled, form.ImeMode() != imDisable);
        break;
    default:
        break;
    }
}

void QtBackend::ApplyFormFlags(Peer& peer) {
    if (peer.foreignParent != 0) {
        return;
    }
    TForm& form = FormOf(peer);
    const Qt::WindowFlags flags = qt::FormWindowFlags(form, qt::CoversPrimaryScreen(form));
    // Changed only when they differ, since setting flags hides the window and it would have to be
    // shown again.
    if (peer.widget->windowFlags() != flags) {
        const bool visible = peer.widget->isVisible();
        peer.widget->setWindowFlags(flags); // hides the window
        if (visible) {
            // ShowForm calls back into this method, but the widget is hidden by then, so the calls
            // end there.
            ShowForm(peer);
        }
    }
}

void QtBackend::ShowForm(Peer& peer) {
    if (peer.hostDestroyed) {
        return;
    }
    TForm& form = FormOf(peer);
    QWidget& widget = *peer.widget;
    if (peer.foreignParent != 0) {
        widget.show();
        // Draws nothing unless the painter was started, so plainly embedded forms can pass here
        // too.
        desktop_.Schedule();
    } else {
        ApplyFormFlags(peer);
        if (qt::CoversPrimaryScreen(form)) {
            // On the primary screen whatever the desktop's layout; the others go black.
            widget.setScreen(QGuiApplication::primaryScreen());
            widget.showFullScreen();
            blankets_.Cover(widget);
        } else {
            blankets_.Remove(widget);
            widget.showNormal();
        }
        widget.raise();
        widget.activateWindow();
    }
    qt::FocusFirstTabStop(widget, form,
                          [this](const TControl& control) { return PeerWidget(control); });
    router_.ResetPointer(QCursor::pos());
    if (grab_.Target() == &widget) {
        grab_.Resume();
    }
}

void QtBackend::ApplyFormGeometry(Peer& peer) {
    TForm& form = FormOf(peer);
    QWidget& widget = *peer.widget;
    const QSize size(std::max(form.ClientWidth(), 0), std::max(form.ClientHeight(), 0));
    if (peer.foreignParent != 0) {
        // Relative to the host window, so the desktop's origin is not added.
        widget.setGeometry(QRect(QPoint(form.Left(), form.Top()), size));
        return;
    }
    const QPoint pos = QPoint(form.Left(), form.Top()) + qt::DesktopOrigin();
    const bool sizeable = form.BorderStyle() == bsSizeable || form.BorderStyle() == bsSizeToolWin;
    // A form that is not sizeable is held at one size by equal limits. They are set before
    // resize(), which would otherwise be cut to the old limits.
    widget.setMinimumSize(sizeable ? QSize(0, 0) : size);
    widget.setMaximumSize(sizeable ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : size);
    if (widget.pos() != pos) {
        // Noted before the call, because Qt can deliver the move event from within move(); the
        // resize below follows the same order.
        Remember(peer.pendingPos, pos);
        widget.move(pos);
    }
    if (widget.size() != size) {
        Remember(peer.pendingSize, size);
        widget.resize(size);
    }
    // A change of bounds can make the form cover the screen or stop doing so; a hidden form gets
    // the right mode when it is shown.
    if (widget.isVisible()) {
        const bool fullScreen = qt::CoversPrimaryScreen(form);
        if (fullScreen != widget.isFullScreen()) {
            ShowForm(peer);
        }
    }
}

// Passes on only what the program did not ask for. If it moves the form to x 200 and then 300, a
// late report of 200 differs from the model but is found among the pending positions and ignored;
// a report of 250 is taken as the user's.
void QtBackend::FormGeometryReported(Peer& peer) {
    if (peer.foreignParent != 0 || !peer.widget->isVisible()) {
        return;
    }
    TForm& form = FormOf(peer);
    const QPoint pos = peer.widget->pos();
    const QSize size = peer.widget->size();
    // Both queues are consumed before any comparison, so an echo that equals the model is removed
    // too and cannot hide a later move by the user.
    const bool askedPos = Consume(peer.pendingPos, pos);
    const bool askedSize = Consume(peer.pendingSize, size);
    const QPoint modelPos = QPoint(form.Left(), form.Top()) + qt::DesktopOrigin();
    const QSize modelSize(form.ClientWidth(), form.ClientHeight());
    const bool userPos = pos != modelPos && !askedPos;
    const bool userSize = size != modelSize && !askedSize;
    if (!userPos && !userSize) {
        return;
    }
    const FrameMargins frame = FormFrame(form);
    // The half the user left alone keeps the model's value, so an outdated position is not written
    // back along with a new size.
    const QPoint newPos = (userPos ? pos : modelPos) - qt::DesktopOrigin();
    const QSize newSize = userSize ? size : modelSize;
    // UserSetBounds gets the outer size: a 400x300 client area with margins of 4, 4, 23 and 4
    // (left, right, top, bottom) gives 408x327.
    form.UserSetBounds(newPos.x(), newPos.y(), newSize.width() + frame.left + frame.right,
                       newSize.height() + frame.top + frame.bottom);
}

// Reads the host's present size once, as the X server sends no event for a size the window already
// had when the watch began.
void QtBackend::FitToHost(TControl& control) {
    Peer* peer = peers_.Find(control);
    TRect host;
    if (peer != nullptr && !peer->hostDestroyed &&
        qt::ForeignWindowRect(peer->foreignParent, host)) {
        HostResized(peer->foreignParent, QSize(host.Width(), host.Height()));
    }
}

void QtBackend::HostResized(unsigned long window, QSize size) {
    Peer* peer = peers_.FindHostedIn(window);
    if (peer == nullptr || peer->hostDestroyed) {
        return;
    }
    TForm& form = FormOf(*peer);
    // Bounds that already fit are left alone, so a repeated report of the same size does not reach
    // the form.
    if (form.Left() != 0 || form.Top() != 0 || form.Width() != size.width() ||
        form.Height() != size.height()) {
        form.UserSetBounds(0, 0, size.width(), size.height());
    }
}

void QtBackend::HostDestroyed(unsigned long window) {
    Peer* peer = peers_.FindHostedIn(window);
    if (peer == nullptr) {
        return;
    }
    // Our window went with its parent; the program has nothing left to show.
    peer->hostDestroyed = true;
    auto* form = static_cast<TForm*>(peer->control);
    form->UserClose();
    // Ends the program only for the main form, and not when closing it has already done so.
    if (Application != nullptr && Application->MainForm() == form && !Application->Terminated()) {
        Application->Terminate();
    }
}

FrameMargins QtBackend::FormFrame(const TForm& form) const {
    const Peer* peer = peers_.Find(form);
    if (peer != nullptr && peer->foreignParent != 0) {
        // A hosted form has no frame, so its client area is as large as the form.
        return FrameMargins{};
    }
    return ClassicFormFrame(form);
}

} // namespace glimmer
