/*
 * Stores the text as the control's caption, so program and user edits both pass through
 * SetCaption, which fires OnChange only when the value differs.
 */
#include "platform/Edit.h"

#include "platform/Dispatch.h"

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 21);
    SetColor(clWindow);
}

void TEdit::SetCaption(const std::string& caption) {
    if (caption == Caption()) {
        return;
    }
    TWinControl::SetCaption(caption);
    if (OnChange) {
        OnChange(this);
    }
}

void TEdit::UserSetText(const std::string& text) {
    glimmer::DeliverInput([&] {
        if (EnabledForInput() && !readOnly_) {
            SetText(text);
        }
    });
}
