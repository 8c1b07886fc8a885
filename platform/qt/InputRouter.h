#pragma once

// Native input into the model: mouse events go to the control under the pointer
// (or to the control holding the capture) in its client coordinates, keys to the
// focused control, the close box to the form. Pushes of native buttons, check
// boxes and radio buttons are left to their widgets, which report clicks.
//
// Moves are reported only when the pointer has left the position it had at the
// last report (at first: where it was when the form was shown), and a press is
// preceded by a move to where it happens, as Windows does.

#include "platform/Events.h"
#include "platform/qt/PeerTable.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

class QMouseEvent;
class QKeyEvent;

namespace glimmer::qt {

class InputRouter : public QObject {
  public:
    explicit InputRouter(PeerTable& peers) : peers_(peers) {}

    void Watch(QWidget& widget) { widget.installEventFilter(this); }
    void Unwatch(QWidget& widget) { widget.removeEventFilter(this); }
    // A form was shown: moves count from the pointer's present position.
    void ResetPointer(QPoint global);

    // The window system moved or resized a top-level form.
    std::function<void(Peer& form)> OnFormGeometry;

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Mouse(Peer& receiver, QMouseEvent& event);
    bool Key(QObject* watched, QKeyEvent& event);
    bool Close(Peer& form, QEvent& event);
    Peer& MouseTarget(Peer& receiver) const;
    void Move(Peer& target, QPoint global, TShiftState shift);

    PeerTable& peers_;
    QPoint lastMove_;
    // The key event last handed to the model and the widget it was handed at:
    // the same event climbing on to that widget's parents is not handed again.
    const QEvent* keyDelivered_ = nullptr;
    quint64 keyDeliveredTime_ = 0;
    QPointer<QWidget> keyDeliveredAt_;
};

} // namespace glimmer::qt
