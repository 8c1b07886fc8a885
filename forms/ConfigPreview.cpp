// The dialog's preview: loads the chosen movie, shows its frame count and
// current frame, follows it every 100 ms and seeks when the user moves the
// track bar.

#include "flash/ShockwaveFlashObjects_OCX.h"
#include "forms/Config.h"
#include "forms/ConfigNumbers.h"
#include "settings/SaverSettings.h"

// Every load, found or not, makes the edit's name the saver's movie.
void TConfigForm::LoadMovie() {
    SaverSettings.ImageFile = FileName_Edit->Text();
    ApplyQuality();
    // Only a regular file counts: a folder or a device would never load.
    if (!FileExists(SaverSettings.ImageFile)) {
        MessageDlg("File: " + SaverSettings.ImageFile + " Not Exist", mtError, mbOK, 0);
        return;
    }
    ShockwaveFlash1->SetMovie(SaverSettings.ImageFile);
    Pause_Button->SetEnabled(true);
    ShockwaveFlash1->GotoFrame(0);
    ShockwaveFlash1->Play();
    // The track bar follows the new movie from its first frame before its
    // range changes, so a shorter movie's maximum cannot seek it to the end.
    PolledFrame = ShockwaveFlash1->FrameNum();
    Frame_TrackBar->SetPosition(PolledFrame);
    Frame_TrackBar->SetMax(ShockwaveFlash1->TotalFrames());
    Frame_Label->SetCaption(FrameText(ShockwaveFlash1->TotalFrames()));
    Current_Label->SetCaption(FrameText(ShockwaveFlash1->FrameNum()));
    ShowPausedOrPlaying();
    Timer1->SetEnabled(true);
}

// Cancel too takes the dialog's name: the one it was opened with.
void TConfigForm::Browse_ButtonClick(TObject* /*sender*/) {
    Pause_Button->SetEnabled(false);
    OpenDialog1->Execute();
    FileName_Edit->SetText(OpenDialog1->FileName());
    LoadMovie();
}

void TConfigForm::Play_ButtonClick(TObject* /*sender*/) {
    LoadMovie();
}

void TConfigForm::Pause_ButtonClick(TObject* /*sender*/) {
    if (ShockwaveFlash1->Playing()) {
        ShockwaveFlash1->StopPlay();
        Pause_Button->SetCaption("Continue");
    } else {
        ShockwaveFlash1->Play();
        Pause_Button->SetCaption("Pause");
    }
}

void TConfigForm::Timer1Timer(TObject* /*sender*/) {
    PolledFrame = ShockwaveFlash1->FrameNum();
    Current_Label->SetCaption(FrameText(PolledFrame));
    Frame_TrackBar->SetPosition(PolledFrame);
}

// A tick leaves the position equal to the polled frame, so only the user's
// moves (and a new maximum pulling the position) seek.
void TConfigForm::Frame_TrackBarChange(TObject* /*sender*/) {
    ShowPausedOrPlaying();
    if (Frame_TrackBar->Position() != PolledFrame) {
        ShockwaveFlash1->GotoFrame(Frame_TrackBar->Position());
    }
}

void TConfigForm::ShowPausedOrPlaying() {
    Pause_Button->SetCaption(ShockwaveFlash1->Playing() ? "Pause" : "Continue");
}
