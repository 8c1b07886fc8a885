/*
 * Owns each peer through the control map, while the widget and handle maps hold plain pointers to
 * the same object. Add and Remove keep the three in step, so a pointer that was looked up holds
 * only until its peer is removed and the returned owner is dropped.
 */
#include "platform/qt/PeerTable.h"

namespace glimmer::qt {

Peer& PeerTable::Add(TControl& control, ControlKind kind, HWND handle, QWidget* widget) {
    auto peer = std::make_unique<Peer>();
    peer->control = &control;
    peer->kind = kind;
    peer->handle = handle;
    peer->widget = widget;
    Peer& added = *peer;
    byWidget_[widget] = &added;
    byHandle_[handle] = &added;
    byControl_[&control] = std::move(peer);
    return added;
}

std::unique_ptr<Peer> PeerTable::Remove(const TControl& control) {
    const auto found = byControl_.find(&control);
    if (found == byControl_.end()) {
        return nullptr;
    }
    std::unique_ptr<Peer> peer = std::move(found->second);
    byControl_.erase(found);
    // Searched by peer, not by key: the peer's QPointer is null once the widget is destroyed and
    // could no longer name the entry.
    std::erase_if(byWidget_, [&](const auto& entry) { return entry.second == peer.get(); });
    byHandle_.erase(peer->handle);
    return peer;
}

Peer* PeerTable::Find(const TControl& control) const {
    const auto found = byControl_.find(&control);
    return found == byControl_.end() ? nullptr : found->second.get();
}

Peer* PeerTable::FindByHandle(HWND handle) const {
    const auto found = byHandle_.find(handle);
    return found == byHandle_.end() ? nullptr : found->second;
}

Peer* PeerTable::FindByWidget(const QObject* object) const {
    for (; object != nullptr; object = object->parent()) {
        if (const auto found = byWidget_.find(object); found != byWidget_.end()) {
            return found->second;
        }
        // Checked after the lookup, so a window that is a peer is found, but a dialog's widgets
        // are not credited to the form that is its parent.
        if (object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow()) {
            return nullptr;
        }
    }
    return nullptr;
}

Peer* PeerTable::FindHostedIn(unsigned long foreignParent) const {
    for (const auto& [control, peer] : byControl_) {
        // Zero means not hosted and matches no peer.
        if (peer->foreignParent == foreignParent && foreignParent != 0) {
            return peer.get();
        }
    }
    return nullptr;
}

} // namespace glimmer::qt
