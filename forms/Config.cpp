// The dialog's settings side: the record into the controls at creation, every
// change back into the record, and the record into the file at every close.

#include "forms/Config.h"

#include "flash/ShockwaveFlashObjects_OCX.h"
#include "forms/ConfigNumbers.h"
#include "settings/SaverSettings.h"
#include "settings/SettingsStore.h"

TConfigForm* ConfigForm = nullptr;

// Setting a check box or checking a radio button from code runs its click
// handler when the state changes; the play-mode steps rely on that, so each
// flag is read just before its button is set. An up-down writes the stored
// number into its edit, whose change handler stores it back; a number beyond
// the up-down's 16 bits is shown and kept whole until the user changes it.
void TConfigForm::FormCreate(TObject* /*sender*/) {
    ShockwaveFlash1->SetBackgroundColor(ShockwaveFlashObjects::BackgroundFromMovie);
    FullScreen_CheckBox->SetChecked(SaverSettings.FullScreen);
    Width_Edit->SetEnabled(!SaverSettings.FullScreen);
    Height_Edit->SetEnabled(!SaverSettings.FullScreen);
    Width_UpDown->ShowStoredValue(SaverSettings.ScreenWidth);
    Height_UpDown->ShowStoredValue(SaverSettings.ScreenHeight);
    HighQuality_CheckBox->SetChecked(SaverSettings.HighQuality);
    FileName_Edit->SetText(SaverSettings.ImageFile);
    OpenDialog1->SetFileName(SaverSettings.ImageFile);
    Loop_RadioButton->SetChecked(SaverSettings.PlayLoop);
    Sequential_RadioButton->SetChecked(SaverSettings.PlaySequential);
    Random_RadioButton->SetChecked(SaverSettings.PlayRandom);
    ShowVersion();
    Timer_UpDown->ShowStoredValue(SaverSettings.TimeOut);
    LoadMovie();
}

// Every close saves: there is no cancel. A refused save escapes to the
// standard error display and the close does not complete.
void TConfigForm::FormClose(TObject* /*sender*/, TCloseAction& /*action*/) {
    Timer1->SetEnabled(false);
    SaverSettings.ImageFile = FileName_Edit->Text();
    SaverSettings.HighQuality = HighQuality_CheckBox->Checked();
    SaverSettings.FullScreen = FullScreen_CheckBox->Checked();
    SaveSettings();
}

void TConfigForm::OK_ButtonClick(TObject* /*sender*/) {
    Close();
}

// The up-downs stay enabled: their arrows still step the disabled edits.
void TConfigForm::FullScreen_CheckBoxClick(TObject* /*sender*/) {
    SaverSettings.FullScreen = FullScreen_CheckBox->Checked();
    Width_Edit->SetEnabled(!SaverSettings.FullScreen);
    Height_Edit->SetEnabled(!SaverSettings.FullScreen);
}

void TConfigForm::HighQuality_CheckBoxClick(TObject* /*sender*/) {
    SaverSettings.HighQuality = HighQuality_CheckBox->Checked();
    ApplyQuality();
}

void TConfigForm::ApplyQuality() {
    ShockwaveFlash1->SetQuality(SaverSettings.HighQuality ? ShockwaveFlashObjects::QualityHigh
                                                          : ShockwaveFlashObjects::QualityLow);
}

void TConfigForm::RadioButtonClick(TObject* /*sender*/) {
    SaverSettings.PlayLoop = Loop_RadioButton->Checked();
    SaverSettings.PlaySequential = Sequential_RadioButton->Checked();
    SaverSettings.PlayRandom = Random_RadioButton->Checked();
}

// Typed values are stored as typed: no range test, no message.
void TConfigForm::Timer_EditChange(TObject* /*sender*/) {
    SaverSettings.TimeOut = LeadingNumber(Timer_Edit->Text());
}

void TConfigForm::Width_EditChange(TObject* /*sender*/) {
    SaverSettings.ScreenWidth = LeadingNumber(Width_Edit->Text());
}

void TConfigForm::Height_EditChange(TObject* /*sender*/) {
    SaverSettings.ScreenHeight = LeadingNumber(Height_Edit->Text());
}
