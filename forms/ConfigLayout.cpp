// The dialog's stored layout: every control with its place, caption and design
// state. Handlers are bound last, as a stored layout is loaded, so building the
// controls runs none of them.

#include "flash/ShockwaveFlashObjects_OCX.h"
#include "forms/Config.h"

#include <initializer_list>
#include <string>

namespace {

// Left and top count from the parent's client area, not from the form. File_GroupBox at {8, 40} in
// Panel1, itself at {8, 256}, therefore appears near 16, 296 on the form and moves along with the
// panel.
struct Spot {
    int left;
    int top;
    int width;
    int height;
};

// The owner frees the control; the parent shows it and gives its coordinates their origin. The
// caption is written after the name and even when empty, so a control placed without one does not
// show its name instead.
template <class T>
T* Place(TComponent* owner, TWinControl* parent, const char* name, Spot spot,
         const std::string& caption = {}) {
    auto* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(spot.left, spot.top, spot.width, spot.height);
    control->SetCaption(caption);
    return control;
}

// Range and position are set before the edit is attached, so the pair starts at 0, matching the
// "0" the edits are created with. The associate must already exist at the call.
void SetDesignRange(TUpDown* upDown, int max, TEdit* associate) {
    upDown->SetMin(0);
    upDown->SetMax(max);
    upDown->SetPosition(0);
    upDown->SetWrap(false);
    upDown->SetAssociate(associate);
}

// Tab positions count per parent and restart at 0 in each call, so a list must hold children of
// one parent. Ascending order matters: setting a position shifts the siblings behind it, while the
// positions already given stay put.
void ApplyTabOrder(std::initializer_list<TWinControl*> controls) {
    int order = 0;
    for (TWinControl* control : controls) {
        control->SetTabOrder(order++);
    }
}

} // namespace

// SetTabOrders and BindEvents dereference the control pointers, which are null until PlaceControls
// has run.
TConfigForm::TConfigForm(TComponent* owner) : TForm(owner) {
    SetName("ConfigForm");
    SetCaption("Setup");
    SetBounds(206, 122, 379, 617);
    SetPosition(poScreenCenter);
    SetColor(clBtnFace);
    Font().SetName("ＭＳ Ｐゴシック");
    Font().SetCharset(SHIFTJIS_CHARSET);
    // A negative height asks for characters 12 pixels tall, without the extra space above them
    // that a positive value would include.
    Font().SetHeight(-12);
    Font().SetColor(clWindowText);
    PlaceControls();
    SetTabOrders();
    BindEvents();
}

// In the designer's order: later controls lie above earlier ones, so the file
// row, the play buttons and the play-mode group come out above Panel1.
void TConfigForm::PlaceControls() {
    Label1 = Place<TLabel>(this, this, "Label1", {24, 544, 191, 12}, NoticeText);
    Label2 = Place<TLabel>(this, this, "Label2", {8, 560, 172, 16}, "Glimmerbox 2006");
    Label2->Font().SetHeight(-16);
    Label2->Font().SetStyle(fsBold);
    // This text stays visible when ShowVersion finds no version data, because that method then
    // returns without touching the label.
    Ver_Label = Place<TLabel>(this, this, "Ver_Label", {184, 560, 65, 16}, "Ver_Label");
    Ver_Label->Font().SetHeight(-16);
    PlacePanelControls();
    OK_Button = Place<TButton>(this, this, "OK_Button", {280, 544, 73, 25}, "OK");
    PlaceFileRow();
    PlacePlayControls();
    PlaceMovieControl();
    PlaceNotVisible();
}

// Builds the panel and the groups parented to it. The gap from 121 to 176 between File_GroupBox
// and Attribute_GroupBox is taken by PlayMode_GroupBox, a child of the form whose top of 384 is
// 128 in panel terms.
void TConfigForm::PlacePanelControls() {
    Panel1 = Place<TPanel>(this, this, "Panel1", {8, 256, 353, 281});

    File_GroupBox = Place<TGroupBox>(this, Panel1, "File_GroupBox", {8, 40, 337, 81},
                                     "Flash File(Single Play)");
    Frame_Label = Place<TLabel>(this, File_GroupBox, "Frame_Label", {112, 48, 36, 12}, "000000");
    TotalFrame_Label =
        Place<TLabel>(this, File_GroupBox, "TotalFrame_Label", {8, 48, 64, 12}, "Total Frame:");
    CurrentFrame_Label =
        Place<TLabel>(this, File_GroupBox, "CurrentFrame_Label", {8, 64, 76, 12}, "Current Frame:");
    Current_Label =
        Place<TLabel>(this, File_GroupBox, "Current_Label", {112, 64, 36, 12}, "000000");

    Attribute_GroupBox =
        Place<TGroupBox>(this, Panel1, "Attribute_GroupBox", {8, 176, 177, 41}, "Flash Option");
    HighQuality_CheckBox = Place<TCheckBox>(this, Attribute_GroupBox, "HighQuality_CheckBox",
                                            {16, 16, 97, 17}, "High Quality");
    HighQuality_CheckBox->SetChecked(true);

    Frame_TrackBar = Place<TTrackBar>(this, Panel1, "Frame_TrackBar", {8, 8, 329, 25});
    Frame_TrackBar->SetOrientation(trHorizontal);
    Frame_TrackBar->SetMin(0);
    // LoadMovie replaces this maximum with the movie's frame count. Position 0 equals
    // PolledFrame's initial value, so bar and poll agree before the first load.
    Frame_TrackBar->SetMax(10);
    Frame_TrackBar->SetPosition(0);
    Frame_TrackBar->SetFrequency(1);
    Frame_TrackBar->SetTickMarks(tmBottomRight);
    Frame_TrackBar->SetTickStyle(tsNone);

    Timer_GroupBox = Place<TGroupBox>(this, Panel1, "Timer_GroupBox", {8, 224, 177, 49}, "Timer");
    Label3 = Place<TLabel>(this, Timer_GroupBox, "Label3", {13, 19, 74, 12}, "Title Time Out");
    Timer_Edit = Place<TEdit>(this, Timer_GroupBox, "Timer_Edit", {104, 16, 49, 20}, "0");
    // The arrows touch the edit's right edge: 104 + 49 = 153. The size edits follow the same rule
    // with 48 + 57 = 105, so a new edit width needs a new left here.
    Timer_UpDown = Place<TUpDown>(this, Timer_GroupBox, "Timer_UpDown", {153, 16, 16, 20});
    SetDesignRange(Timer_UpDown, 1000, Timer_Edit);

    Screen_GroupBox =
        Place<TGroupBox>(this, Panel1, "Screen_GroupBox", {200, 176, 145, 97}, "Screen Size");
    Label4 = Place<TLabel>(this, Screen_GroupBox, "Label4", {9, 38, 28, 12}, "Width");
    Label5 = Place<TLabel>(this, Screen_GroupBox, "Label5", {8, 68, 33, 12}, "Height");
    Width_Edit = Place<TEdit>(this, Screen_GroupBox, "Width_Edit", {48, 32, 57, 20}, "0");
    FullScreen_CheckBox = Place<TCheckBox>(this, Screen_GroupBox, "FullScreen_CheckBox",
                                           {24, 16, 97, 17}, "Full Screen");
    Width_UpDown = Place<TUpDown>(this, Screen_GroupBox, "Width_UpDown", {105, 32, 16, 20});
    SetDesignRange(Width_UpDown, 4000, Width_Edit);
    Height_UpDown = Place<TUpDown>(this, Screen_GroupBox, "Height_UpDown", {105, 64, 16, 20});
    Height_Edit = Place<TEdit>(this, Screen_GroupBox, "Height_Edit", {48, 64, 57, 20}, "0");
    // Has to wait for Height_Edit, which is created after its arrows; one line earlier the
    // associate would still be null.
    SetDesignRange(Height_UpDown, 3000, Height_Edit);
}

// The coordinates are the form's although the row appears inside File_GroupBox. That box covers 16
// to 353 across and 296 to 377 down, and the edit at 24, 314 falls within it. Moving the panel or
// the box means moving this row and the play buttons by hand.
void TConfigForm::PlaceFileRow() {
    FileName_Edit = Place<TEdit>(this, this, "FileName_Edit", {24, 314, 257, 20});
    Browse_Button = Place<TButton>(this, this, "Browse_Button", {288, 312, 57, 25}, "Browse");
}

void TConfigForm::PlacePlayControls() {
    PlayMode_GroupBox =
        Place<TGroupBox>(this, this, "PlayMode_GroupBox", {16, 384, 337, 41}, "Play Mode");
    Loop_RadioButton = Place<TRadioButton>(this, PlayMode_GroupBox, "Loop_RadioButton",
                                           {16, 16, 97, 17}, "Single Loop");
    Loop_RadioButton->SetChecked(true);
    Random_RadioButton = Place<TRadioButton>(this, PlayMode_GroupBox, "Random_RadioButton",
                                             {240, 16, 89, 17}, "Random Play");
    Sequential_RadioButton = Place<TRadioButton>(this, PlayMode_GroupBox, "Sequential_RadioButton",
                                                 {120, 16, 105, 17}, "Sequential Play");
    Play_Button = Place<TButton>(this, this, "Play_Button", {216, 344, 57, 25}, "Play");
    Pause_Button = Place<TButton>(this, this, "Pause_Button", {288, 344, 57, 25}, "Pause");
    // Nothing is loaded yet that could be paused. LoadMovie enables the button once the file is
    // found, and Browse_ButtonClick disables it again before its dialog opens.
    Pause_Button->SetEnabled(false);
}

// The 320 x 240 area ends at 248, eight pixels above Panel1. ShowAll fits movies of other shapes
// without distortion. With AutoStart off, playback waits for LoadMovie's Play call.
void TConfigForm::PlaceMovieControl() {
    ShockwaveFlash1 = Place<TShockwaveFlash>(this, this, "ShockwaveFlash1", {24, 8, 320, 240});
    ShockwaveFlash1->SetLoop(false);
    ShockwaveFlash1->SetQuality2("High");
    ShockwaveFlash1->SetWMode("Window");
    ShockwaveFlash1->SetScale("ShowAll");
    ShockwaveFlash1->SetAutoStart(false);
    ShockwaveFlash1->SetMenu(true);
}

// These two have no place on the form, so they bypass Place and get just an owner. The timer stays
// off until LoadMovie has a movie for Timer1Timer to poll.
void TConfigForm::PlaceNotVisible() {
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetName("OpenDialog1");
    OpenDialog1->SetDefaultExt("*.swf");
    OpenDialog1->SetFilter("FlashMovieFile(*.swf)|*.swf|ALL(*.*)|*.*");

    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetEnabled(false);
    Timer1->SetInterval(100);
}

// These lists, one per parent, decide the Tab key's path, not the order of creation. A new
// windowed control needs an entry in its parent's list; HighQuality_CheckBox has none because it
// is alone in its group.
void TConfigForm::SetTabOrders() {
    ApplyTabOrder({OK_Button, FileName_Edit, Browse_Button, PlayMode_GroupBox, Play_Button,
                   Pause_Button, Panel1, ShockwaveFlash1});
    ApplyTabOrder(
        {File_GroupBox, Attribute_GroupBox, Frame_TrackBar, Timer_GroupBox, Screen_GroupBox});
    ApplyTabOrder({Timer_Edit, Timer_UpDown});
    ApplyTabOrder({Width_Edit, FullScreen_CheckBox, Width_UpDown, Height_UpDown, Height_Edit});
    ApplyTabOrder({Loop_RadioButton, Random_RadioButton, Sequential_RadioButton});
}

// Changes made by code can raise these events too, so whatever runs after this point may reach the
// handlers. Frame_TrackBarChange, for one, compares with PolledFrame to tell the timer's moves
// from the user's.
void TConfigForm::BindEvents() {
    OnCreate = Handler(this, &TConfigForm::FormCreate);
    OnClose = Handler(this, &TConfigForm::FormClose);
    OK_Button->OnClick = Handler(this, &TConfigForm::OK_ButtonClick);
    FullScreen_CheckBox->OnClick = Handler(this, &TConfigForm::FullScreen_CheckBoxClick);
    HighQuality_CheckBox->OnClick = Handler(this, &TConfigForm::HighQuality_CheckBoxClick);
    Loop_RadioButton->OnClick = Handler(this, &TConfigForm::RadioButtonClick);
    Sequential_RadioButton->OnClick = Handler(this, &TConfigForm::RadioButtonClick);
    Random_RadioButton->OnClick = Handler(this, &TConfigForm::RadioButtonClick);
    Timer_Edit->OnChange = Handler(this, &TConfigForm::Timer_EditChange);
    Width_Edit->OnChange = Handler(this, &TConfigForm::Width_EditChange);
    Height_Edit->OnChange = Handler(this, &TConfigForm::Height_EditChange);
    Browse_Button->OnClick = Handler(this, &TConfigForm::Browse_ButtonClick);
    Play_Button->OnClick = Handler(this, &TConfigForm::Play_ButtonClick);
    Pause_Button->OnClick = Handler(this, &TConfigForm::Pause_ButtonClick);
    Timer1->OnTimer = Handler(this, &TConfigForm::Timer1Timer);
    Frame_TrackBar->OnChange = Handler(this, &TConfigForm::Frame_TrackBarChange);
}
