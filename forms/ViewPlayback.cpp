// The playback half of the viewer: the first movie, and the once-a-second
// supervision that waits for loading, counts the title time-out, pushes a
// stuck movie on and moves on at a movie's end.

#include "flash/ShockwaveFlashObjects_OCX.h"
#include "forms/View.h"
#include "forms/ViewPlaylist.h"
#include "platform/SysUtils.h"
#include "platform/Timer.h"
#include "settings/SaverSettings.h"

void TViewForm::StartPlayback() {
    ScanPlaylist(SaverSettings.ImageFile);
    const std::optional<std::string> movie = FirstMovie();
    if (!movie) {
        // Nothing to play: a black screen until the run ends.
        ShockwaveFlash2->SetBackgroundColor(0);
        return;
    }
    PlayFirstMovie(*movie);
}

std::optional<std::string> TViewForm::FirstMovie() const {
    if (SaverSettings.PlayLoop) {
        if (FileExists(SaverSettings.ImageFile)) {
            return SaverSettings.ImageFile;
        }
        return std::nullopt;
    }
    if (SaverSettings.PlaylistCount == 0) {
        return std::nullopt;
    }
    if (SaverSettings.PlaySequential) {
        return NextSequentialEntry();
    }
    return RandomEntry();
}

void TViewForm::PlayFirstMovie(const std::string& path) {
    ShockwaveFlash2->SetMovie(path);
    ShockwaveFlash2->SetBackgroundColor(ShockwaveFlashObjects::BackgroundFromMovie);
    PlaceFlash();
    ShockwaveFlash2->SetQuality(SaverSettings.HighQuality ? ShockwaveFlashObjects::QualityHigh
                                                          : ShockwaveFlashObjects::QualityLow);
    ShockwaveFlash2->GotoFrame(0);
    ShockwaveFlash2->Play();
    Timer2->SetEnabled(true);
}

namespace {

// Supervision ticks (seconds) a movie may stay not ready before it counts as ended.
constexpr int kUnreadyTicksAllowed = 3;

} // namespace

void TViewForm::Timer2Timer(TObject*) {
    if (ShockwaveFlash2->ReadyState() != ShockwaveFlashObjects::ReadyStateComplete) {
        // The title time-out does not count while a movie loads.
        CountUnreadyTick();
        return;
    }
    UnreadyTicks = 0;
    if (TitleTimedOut()) {
        return;
    }
    CheckFrame();
}

void TViewForm::CountUnreadyTick() {
    ++UnreadyTicks;
    if (UnreadyTicks < kUnreadyTicksAllowed) {
        return;
    }
    UnreadyTicks = 0;
    TitleTicks = 0;
    MoveOnAtEnd();
    LastFrame = ShockwaveFlash2->FrameNum();
}

bool TViewForm::TitleTimedOut() {
    if (SaverSettings.PlayLoop) {
        return false;
    }
    const int counted = TitleTicks;
    TitleTicks = counted + 1;
    if (counted <= SaverSettings.TimeOut) {
        return false;
    }
    TitleTicks = 0;
    SwitchAtTimeOut();
    // No Play here: a new movie that does not start by itself is pushed on later.
    LastFrame = ShockwaveFlash2->FrameNum();
    return true;
}

void TViewForm::SwitchAtTimeOut() {
    if (SaverSettings.PlaySequential) {
        ShockwaveFlash2->Stop();
        ShockwaveFlash2->SetMovie(NextSequentialEntry());
    } else if (SaverSettings.PlayRandom) {
        ShockwaveFlash2->Stop();
        ShockwaveFlash2->SetMovie(RandomEntry());
    }
}

void TViewForm::CheckFrame() {
    if (ShockwaveFlash2->FrameNum() == LastFrame) {
        if (LastFrame == ShockwaveFlash2->TotalFrames() - 1) {
            // Standing on its last frame: the movie has ended.
            TitleTicks = 0;
            MoveOnAtEnd();
        } else {
            // Standing still before its end: push it on by one frame.
            ++LastFrame;
            ShockwaveFlash2->GotoFrame(LastFrame);
        }
        ShockwaveFlash2->Play();
    }
    LastFrame = ShockwaveFlash2->FrameNum();
}

void TViewForm::MoveOnAtEnd() {
    if (SaverSettings.PlaySequential) {
        ShockwaveFlash2->SetMovie(NextSequentialEntry());
    } else if (SaverSettings.PlayRandom) {
        ShockwaveFlash2->SetMovie(RandomEntry());
    } else {
        ShockwaveFlash2->GotoFrame(0);
    }
}
