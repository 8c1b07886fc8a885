#pragma once

// The settings dialog: shows SaverSettings in its controls, writes every change
// straight back into the record, previews the chosen movie and saves the record
// to the settings file on every close.

#include "platform/Forms.h"

#include <cstdint>

class TShockwaveFlash;

// The one-line notice under the panel; it fits the label's 191 x 12 pixels.
// Without descenders it shows whole also in fonts whose line is 13 pixels.
inline constexpr const char* NoticeText = "Each close saves these values.";

class TConfigForm : public TForm {
  public:
    explicit TConfigForm(TComponent* owner);

    // Controls, in declaration order; the constructor places them.
    TButton* OK_Button = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TEdit* FileName_Edit = nullptr;
    TButton* Browse_Button = nullptr;
    TGroupBox* PlayMode_GroupBox = nullptr;
    TRadioButton* Loop_RadioButton = nullptr;
    TRadioButton* Random_RadioButton = nullptr;
    TButton* Play_Button = nullptr;
    TButton* Pause_Button = nullptr;
    TPanel* Panel1 = nullptr;
    TGroupBox* File_GroupBox = nullptr;
    TRadioButton* Sequential_RadioButton = nullptr;
    TGroupBox* Attribute_GroupBox = nullptr;
    TCheckBox* HighQuality_CheckBox = nullptr;
    TLabel* Frame_Label = nullptr;
    TLabel* TotalFrame_Label = nullptr;
    TTrackBar* Frame_TrackBar = nullptr;
    TLabel* CurrentFrame_Label = nullptr;
    TLabel* Current_Label = nullptr;
    TTimer* Timer1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TShockwaveFlash* ShockwaveFlash1 = nullptr;
    TGroupBox* Timer_GroupBox = nullptr;
    TEdit* Timer_Edit = nullptr;
    TUpDown* Timer_UpDown = nullptr;
    TLabel* Label3 = nullptr;
    TGroupBox* Screen_GroupBox = nullptr;
    TEdit* Width_Edit = nullptr;
    TCheckBox* FullScreen_CheckBox = nullptr;
    TUpDown* Width_UpDown = nullptr;
    TUpDown* Height_UpDown = nullptr;
    TEdit* Height_Edit = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Ver_Label = nullptr;

    // Event handlers, bound by the constructor.
    void FormCreate(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void OK_ButtonClick(TObject* sender);
    void FullScreen_CheckBoxClick(TObject* sender);
    void HighQuality_CheckBoxClick(TObject* sender);
    void RadioButtonClick(TObject* sender);
    void Timer_EditChange(TObject* sender);
    void Width_EditChange(TObject* sender);
    void Height_EditChange(TObject* sender);
    void Browse_ButtonClick(TObject* sender);
    void Play_ButtonClick(TObject* sender);
    void Pause_ButtonClick(TObject* sender);
    void Timer1Timer(TObject* sender);
    void Frame_TrackBarChange(TObject* sender);

    // Loads and starts the movie named in FileName_Edit, or reports it missing.
    void LoadMovie();
    // Puts the module's file version into Ver_Label.
    void ShowVersion();

  private:
    void PlaceControls();
    void PlacePanelControls();
    void PlaceFileRow();
    void PlacePlayControls();
    void PlaceMovieControl();
    void PlaceNotVisible();
    void SetTabOrders();
    void BindEvents();
    // The movie control's quality from the record's HighQuality.
    void ApplyQuality();
    // Pause_Button's caption names what its next click does.
    void ShowPausedOrPlaying();

    // The frame read from the movie at the last tick of Timer1.
    std::int32_t PolledFrame = 0;
};

extern TConfigForm* ConfigForm;
