#pragma once

// The native widgets that mirror the model's controls, found by control, by
// handle or by widget.

#include "platform/Backend.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <memory>
#include <unordered_map>

class TControl;

namespace glimmer::qt {

struct Peer {
    TControl* control = nullptr;
    ControlKind kind = ControlKind::Custom;
    HWND handle = 0;
    QPointer<QWidget> widget;
    // Positions and client sizes the model gave a top-level form that the window
    // system has not reported back yet: reports of these are not the user's doing.
    std::deque<QPoint> pendingPos;
    std::deque<QSize> pendingSize;
    // A form inside a foreign window: the X11 id of that window and its stand-in.
    unsigned long foreignParent = 0;
    std::unique_ptr<QWindow> hostWindow;
    bool hostDestroyed = false;
};

class PeerTable {
  public:
    Peer& Add(TControl& control, ControlKind kind, HWND handle, QWidget* widget);
    // Takes the peer out of the table; null when the control has none.
    std::unique_ptr<Peer> Remove(const TControl& control);

    Peer* Find(const TControl& control) const;
    Peer* FindByHandle(HWND handle) const;
    // The peer of `object` or of its nearest widget ancestor that is a peer.
    Peer* FindByWidget(const QObject* object) const;
    Peer* FindHostedIn(unsigned long foreignParent) const;

    template <class F> void ForEach(F&& visit) const {
        for (const auto& [control, peer] : byControl_) {
            visit(*peer);
        }
    }

  private:
    std::unordered_map<const TControl*, std::unique_ptr<Peer>> byControl_;
    std::unordered_map<const QObject*, Peer*> byWidget_;
    std::unordered_map<HWND, Peer*> byHandle_;
};

} // namespace glimmer::qt
