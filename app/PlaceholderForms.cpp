/*
 * Builds a fixed 360 by 80 window around one label, with the form's name and the note handed up by
 * the derived class.
 */
#include "app/PlaceholderForms.h"

#include "platform/Label.h"

TPlaceholderForm::TPlaceholderForm(TComponent* owner, const std::string& name,
                                   const std::string& note)
    : TForm(owner) {
    SetName(name);
    SetCaption("Glimmerbox");
    SetPosition(poScreenCenter);
    SetClientWidth(360);
    SetClientHeight(80);
    Note_Label = new TLabel(this);
    Note_Label->SetParent(this);
    // The label is centred across: 16 + 328 + 16 = 360.
    Note_Label->SetBounds(16, 30, 328, 20);
    Note_Label->SetCaption(note);
}

TPlaceholderViewForm::TPlaceholderViewForm(TComponent* owner)
    : TPlaceholderForm(owner, "ViewForm", "The movie viewer is not part of this build yet.") {}
