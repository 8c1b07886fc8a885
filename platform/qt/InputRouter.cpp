#include "platform/qt/InputRouter.h"

#include "platform/Form.h"
#include "platform/WinApi.h"
#include "platform/qt/QtConversions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace glimmer::qt {

namespace {

// Widgets that report their own activation; the model gets no mouse events of theirs.
bool IsNativePush(ControlKind kind) {
    return kind == ControlKind::Button || kind == ControlKind::CheckBox ||
           kind == ControlKind::RadioButton;
}

// Widgets that work with the mouse themselves and also let the model see it.
bool IsNativeInput(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::TrackBar ||
           kind == ControlKind::UpDown;
}

TPoint ClientPoint(const Peer& peer, QPoint global) {
    const QPoint local = peer.widget->mapFromGlobal(global);
    return TPoint{local.x(), local.y()};
}

// The one character a key press types; control characters and compositions
// of several characters count as none.
char32_t TypedCharacter(const QKeyEvent& event) {
    const QList<uint> characters = event.text().toUcs4();
    if (characters.size() != 1 || characters.front() < 0x20 || characters.front() == 0x7F) {
        return 0;
    }
    return characters.front();
}

} // namespace

void InputRouter::ResetPointer(QPoint global) {
    lastMove_ = global;
}

bool InputRouter::eventFilter(QObject* watched, QEvent* event) {
    Peer* peer = peers_.FindByWidget(watched);
    if (peer == nullptr || peer->control == nullptr) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return watched == peer->widget && Mouse(*peer, static_cast<QMouseEvent&>(*event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return Key(watched, static_cast<QKeyEvent&>(*event));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (auto* windowed = dynamic_cast<TWinControl*>(peer->control);
            windowed != nullptr && watched == peer->widget) {
            windowed->UserFocusChange(event->type() == QEvent::FocusIn);
        }
        return false;
    case QEvent::Close:
        return watched == peer->widget && peer->kind == ControlKind::Form && Close(*peer, *event);
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == peer->widget && peer->kind == ControlKind::Form && OnFormGeometry) {
            OnFormGeometry(*peer);
        }
        return false;
    default:
        return false;
    }
}

Peer& InputRouter::MouseTarget(Peer& receiver) const {
    Peer* captured = peers_.FindByHandle(GetCapture());
    return captured != nullptr && captured->widget != nullptr ? *captured : receiver;
}

void InputRouter::Move(Peer& target, QPoint global, TShiftState shift) {
    lastMove_ = global;
    const TPoint at = ClientPoint(target, global);
    target.control->UserMouseMove(shift, at.x, at.y);
}

bool InputRouter::Mouse(Peer& receiver, QMouseEvent& event) {
    Peer& target = MouseTarget(receiver);
    if (&target == &receiver && IsNativePush(receiver.kind)) {
        return false;
    }
    const bool consumed = &target != &receiver || !IsNativeInput(receiver.kind);
    const QPoint global = event.globalPosition().toPoint();
    TShiftState shift = ShiftStateOf(event.modifiers(), event.buttons());
    // Routing may run handlers that free the target: keep the control, not the peer.
    TControl* control = target.control;
    switch (event.type()) {
    case QEvent::MouseMove:
        if (global != lastMove_) {
            Move(target, global, shift);
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        TMouseButton button = mbLeft;
        if (ToMouseButton(event.button(), button)) {
            Move(target, global, shift);
            if (Peer* still = peers_.Find(*control)) {
                const TPoint at = ClientPoint(*still, global);
                if (event.type() == QEvent::MouseButtonDblClick) {
                    shift |= ssDouble;
                }
                control->UserMouseDown(button, shift, at.x, at.y);
            }
        }
        break;
    }
    default: {
        TMouseButton button = mbLeft;
        if (ToMouseButton(event.button(), button)) {
            const TPoint at = ClientPoint(target, global);
            control->UserMouseUp(button, shift, at.x, at.y);
        }
        break;
    }
    }
    return consumed;
}

bool InputRouter::Key(QObject* watched, QKeyEvent& event) {
    // The event climbs from the focus widget to its parents: act on its first peer only.
    // A handler may run a nested loop (a message box) that moves the focus away;
    // when the key then climbs on to the parents, none may take it as its own.
    auto* widget = qobject_cast<QWidget*>(watched);
    // The same event keeps its address and time stamp while it climbs.
    if (&event == keyDelivered_ && event.timestamp() == keyDeliveredTime_ &&
        keyDeliveredAt_ != nullptr && widget != nullptr && widget != keyDeliveredAt_ &&
        widget->isAncestorOf(keyDeliveredAt_)) {
        return false;
    }
    QWidget* focus = QApplication::focusWidget();
    Peer* target = peers_.FindByWidget(focus != nullptr ? static_cast<QObject*>(focus) : watched);
    if (target == nullptr || target->widget != watched) {
        return false;
    }
    auto* windowed = dynamic_cast<TWinControl*>(target->control);
    if (windowed == nullptr) {
        return false;
    }
    keyDelivered_ = &event;
    keyDeliveredTime_ = event.timestamp();
    keyDeliveredAt_ = widget;
    const WORD key = VirtualKeyOf(event.key());
    const TShiftState shift = ShiftStateOf(event.modifiers(), Qt::NoButton);
    if (event.type() == QEvent::KeyPress) {
        windowed->UserKeyDown(key, shift, TypedCharacter(event));
    } else if (!event.isAutoRepeat()) {
        windowed->UserKeyUp(key, shift);
    }
    return false;
}

bool InputRouter::Close(Peer& form, QEvent& event) {
    // The model decides; it hides the form or ends the run itself.
    event.ignore();
    static_cast<TForm*>(form.control)->UserClose();
    return true;
}

} // namespace glimmer::qt
