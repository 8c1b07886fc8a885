/*
 * Builds popup menus from owned items and runs the handler of the picked one. Popup copies the
 * items into plain lines for the backend and maps the returned index back to an item.
 */
#include "platform/Menus.h"

#include "platform/Backend.h"

void TMenuItem::Click() {
    // Copied: the handler may rebind OnClick while it runs.
    TNotifyEvent handler = OnClick;
    if (handler) {
        handler(this);
    }
}

TMenuItem* TPopupMenu::Add(const std::string& caption, TNotifyEvent onClick) {
    auto* item = new TMenuItem(this);
    item->SetCaption(caption);
    item->OnClick = std::move(onClick);
    items_.push_back(item);
    return item;
}

void TPopupMenu::Popup(TControl& control, int x, int y) {
    if (OnPopup) {
        OnPopup(this);
    }
    std::vector<glimmer::MenuLine> lines;
    lines.reserve(items_.size());
    for (const TMenuItem* item : items_) {
        lines.push_back({item->Caption(), item->Checked(), item->Enabled()});
    }
    const int picked = glimmer::CurrentBackend().PopupMenu(control, TPoint{x, y}, lines);
    // An index outside the list, a disabled item or a separator runs nothing.
    if (picked >= 0 && picked < Count() && items_[picked]->Enabled() &&
        items_[picked]->Caption() != "-") {
        items_[picked]->Click();
    }
}
