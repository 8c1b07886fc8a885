/*
 * Keeps the checked state of check boxes and radio buttons. A user's Click passes through
 * DeliverInput and the enabled check to SetChecked, which stores the state, updates the peer and,
 * where a click is due, runs OnClick last, so the handler reads the new state.
 */
#include "platform/CheckControls.h"

#include "platform/Dispatch.h"

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 97, 17);
}

void TCheckBox::SetChecked(bool checked) {
    if (checked == checked_) {
        return;
    }
    checked_ = checked;
    Changed(glimmer::PeerProperty::Checked);
    DoClick();
}

void TCheckBox::Click() {
    glimmer::DeliverInput([this] {
        if (EnabledForInput()) {
            SetChecked(!checked_);
        }
    });
}

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 113, 17);
}

void TRadioButton::SetChecked(bool checked) {
    if (checked == checked_) {
        return;
    }
    SetCheckedQuietly(checked);
    if (checked) {
        // Siblings are cleared before the handler runs, so OnClick starts with no other radio
        // button of this parent checked.
        ClearSiblings();
        DoClick();
    }
}

void TRadioButton::Click() {
    glimmer::DeliverInput([this] {
        if (EnabledForInput()) {
            SetChecked(true);
        }
    });
}

void TRadioButton::ClearSiblings() {
    if (Parent() == nullptr) {
        return;
    }
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* sibling = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
        if (sibling != nullptr && sibling != this) {
            sibling->SetCheckedQuietly(false);
        }
    }
}

// Updates state and peer without DoClick, so clearing siblings cannot set off their handlers.
void TRadioButton::SetCheckedQuietly(bool checked) {
    if (checked == checked_) {
        return;
    }
    checked_ = checked;
    Changed(glimmer::PeerProperty::Checked);
}
