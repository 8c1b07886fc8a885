/*
 * Manages windowed controls: their children, tab order, backend peers and input. Peers are created
 * from the parent down and destroyed from the children up, and a handle map leads from a peer's
 * handle back to its control while the peer exists. The methods taking user input run inside
 * DeliverInput, and keys pass the form's preview before they reach the control. Child and tab
 * lists hold plain pointers, so a control takes itself out of its parent's lists on destruction.
 */
#include "platform/WinControl.h"

#include "platform/Dispatch.h"
#include "platform/Form.h"

#include <algorithm>
#include <unordered_map>

namespace {

// A local static is built on first use, so the map is ready even for a control created during
// static initialization.
std::unordered_map<HWND, TWinControl*>& HandleMap() {
    static std::unordered_map<HWND, TWinControl*> map;
    return map;
}

} // namespace

TWinControl* FindControl(HWND handle) {
    auto found = HandleMap().find(handle);
    return found == HandleMap().end() ? nullptr : found->second;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // Owned components go first, while this control is still whole. The loop below then handles
    // only the children that remain.
    DestroyComponents();
    // Children owned elsewhere outlive this parent: detach them.
    while (!children_.empty()) {
        TControl* child = children_.back();
        RemoveChild(child);
        // Without this the surviving child would keep a pointer to a destroyed parent.
        child->parent_ = nullptr;
    }
    if (Parent() != nullptr) {
        Parent()->RemoveChild(this);
        parent_ = nullptr;
    }
    DestroyPeer();
}

HWND TWinControl::Handle() {
    HandleNeeded();
    return handle_;
}

void TWinControl::HandleNeeded() {
    if (hasPeer_) {
        return;
    }
    if (Parent() != nullptr) {
        Parent()->HandleNeeded(); // creates this peer with the parent's children
    }
    // A parent that already had its peer returns at once without creating this one, so the test is
    // needed again.
    if (!hasPeer_) {
        CreatePeer();
    }
}

// Gives -1 without a parent, otherwise the index in the parent's tab list.
int TWinControl::TabOrder() const {
    if (Parent() == nullptr) {
        return -1;
    }
    const auto& list = Parent()->tabOrder_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (Parent() == nullptr) {
        return;
    }
    auto& list = Parent()->tabOrder_;
    // Removed before the position is computed, so the order counts the other controls only. Moving
    // A to 2 in A, B, C gives B, C, A.
    list.erase(std::find(list.begin(), list.end(), this));
    // Negative orders go to the front, and ones past the end go to the back.
    const auto position =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(order, 0)), 0, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), this);
    Parent()->Changed(glimmer::PeerProperty::ZOrder);
}

std::vector<TWinControl*> TWinControl::TabList() const {
    return tabOrder_;
}

// Lets a form with KeyPreview handle the key first. The handler gets the key by reference and can
// set it to 0 to swallow it, which the false result reports. A form does not preview its own keys.
bool TWinControl::PreviewKey(WORD& key, TShiftState shift, KeyHandler handler) {
    TForm* form = ParentForm();
    if (form != nullptr && form != this && form->KeyPreview()) {
        (static_cast<TWinControl*>(form)->*handler)(key, shift);
    }
    return key != 0;
}

void TWinControl::UserKeyDown(WORD key, TShiftState shift, char32_t typed) {
    glimmer::DeliverInput([&] {
        if (!EnabledForInput()) {
            return;
        }
        if (PreviewKey(key, shift, &TWinControl::KeyDown)) {
            // Set only for the duration of KeyDown, then cleared so that the character does not
            // linger.
            typed_ = typed;
            KeyDown(key, shift);
            typed_ = 0;
            // A handler that zeroed the key in KeyDown also suppresses the character.
            if (key != 0 && typed != 0) {
                KeyPress(typed);
            }
        }
        TForm* form = ParentForm();
        // Tested after the handlers, so one that sets the key to 0 keeps Alt+F4 from closing the
        // form.
        const bool altF4 = key == VK_F4 && (shift & ssAlt) != 0;
        if (altF4 && form != nullptr) {
            form->Close();
        }
    });
}

void TWinControl::UserKeyUp(WORD key, TShiftState shift) {
    glimmer::DeliverInput([&] {
        if (EnabledForInput() && PreviewKey(key, shift, &TWinControl::KeyUp)) {
            KeyUp(key, shift);
        }
    });
}

void TWinControl::UserFocusChange(bool focused) {
    glimmer::DeliverInput([&] {
        if (focused) {
            DoEnter();
        } else {
            DoExit();
        }
    });
}

void TWinControl::DeliverMessage(TMessage& message) {
    glimmer::DeliverInput([&] { Dispatch(message); });
}

void TWinControl::Dispatch(TMessage& message) {
    DefaultHandler(message);
}

void TWinControl::DefaultHandler(TMessage& message) {
    message.Result = 0;
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
    if (OnKeyDown) {
        OnKeyDown(this, key, shift);
    }
}

void TWinControl::CreateParams(TCreateParams& params) {
    params.Caption = Caption();
    params.Style = WS_CHILD | WS_CLIPSIBLINGS | (Visible() ? WS_VISIBLE : 0);
    params.ExStyle = 0;
    params.X = Left();
    params.Y = Top();
    params.Width = Width();
    params.Height = Height();
    // Reads the parent's handle without creating it, so the parent's peer has to come first.
    // HandleNeeded and CreatePeer keep to that order.
    params.WndParent = Parent() != nullptr ? Parent()->handle_ : 0;
}

void TWinControl::CreatePeer() {
    if (hasPeer_) {
        return;
    }
    TCreateParams params;
    CreateParams(params);
    handle_ = glimmer::CurrentBackend().CreatePeer(*this, Kind(), params);
    // Set before the children are created, since their parameters and any call back into
    // HandleNeeded rely on this peer.
    hasPeer_ = true;
    HandleMap()[handle_] = this;
    for (TControl* child : children_) {
        child->CreatePeer();
    }
}

void TWinControl::DestroyPeer() {
    if (!hasPeer_) {
        return;
    }
    // Children go in reverse order of insertion, before the peer that contains them.
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
        (*child)->DestroyPeer();
    }
    // Erased while handle_ still names the entry, so that FindControl no longer returns this
    // control.
    HandleMap().erase(handle_);
    TControl::DestroyPeer();
}

void TWinControl::InsertChild(TControl* child) {
    children_.push_back(child);
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) {
        tabOrder_.push_back(windowed);
    }
    // A child added before the parent has a peer waits for the parent's CreatePeer.
    if (hasPeer_) {
        child->CreatePeer();
    }
}

// Takes the child out of both lists but leaves its parent_ as it is; the destructor resets that
// itself.
void TWinControl::RemoveChild(TControl* child) {
    child->DestroyPeer();
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), child), tabOrder_.end());
}

void TWinControl::FontChangedForChildren() {
    for (TControl* child : children_) {
        child->ParentFontChanged(Font());
    }
}
