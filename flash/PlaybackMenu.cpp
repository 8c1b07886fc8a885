/*
 * Builds the movie control's context menu around an object that keeps the created items and a
 * reference to the control. Build adds the lines once, and their handlers call straight into the
 * control. Refresh reads the checks and enabled states back from the control when the menu opens,
 * so a choice needs no update of its own. The frame lines go through StepTo, which stops the movie
 * before it jumps.
 */
#include "flash/PlaybackMenu.h"

#include "flash/ShockwaveFlashObjects_OCX.h"
#include "platform/Menus.h"

#include <array>
#include <memory>
#include <string>

namespace glimmer::flash {

namespace {

// SetQuality2 throws on a name it does not know, so these must match the levels the control
// accepts; Refresh also compares them with Quality2 letter for letter.
constexpr std::array<const char*, 3> kQualityLevels = {"Low", "Medium", "High"};

bool Ready(const TShockwaveFlash& control) {
    return control.ReadyState() == ShockwaveFlashObjects::ReadyStateComplete;
}

// Stepping through frames by hand halts the movie, so the step stays in view.
void StepTo(TShockwaveFlash& control, int frame) {
    control.StopPlay();
    control.GotoFrame(frame);
}

struct PlaybackMenu {
    TShockwaveFlash& control;
    TMenuItem* play = nullptr;
    TMenuItem* loop = nullptr;
    TMenuItem* rewind = nullptr;
    TMenuItem* forward = nullptr;
    TMenuItem* back = nullptr;
    std::array<TMenuItem*, kQualityLevels.size()> quality{};

    void Build(TPopupMenu& menu) {
        play = menu.Add("Play", [this](TObject*) { TogglePlay(); });
        loop = menu.Add("Loop", [this](TObject*) { control.SetLoop(!control.Loop()); });
        menu.Add("-");
        rewind = menu.Add("Rewind", [this](TObject*) { StepTo(control, 0); });
        forward =
            menu.Add("Forward", [this](TObject*) { StepTo(control, control.FrameNum() + 1); });
        back = menu.Add("Back", [this](TObject*) { StepTo(control, control.FrameNum() - 1); });
        menu.Add("-");
        for (std::size_t index = 0; index < kQualityLevels.size(); ++index) {
            const std::string level = kQualityLevels[index];
            quality[index] =
                menu.Add(level, [this, level](TObject*) { control.SetQuality2(level); });
        }
    }

    void TogglePlay() {
        if (control.Playing()) {
            control.StopPlay();
        } else {
            control.Play();
        }
    }

    // Checks and enabled states as the movie stands when the menu opens.
    void Refresh() {
        const bool ready = Ready(control);
        const int frame = control.FrameNum();
        // Frames count from 0: in a 10-frame movie the last is 9, so Forward is enabled at 8 and
        // disabled at 9.
        const int lastFrame = control.TotalFrames() - 1;
        play->SetEnabled(ready);
        play->SetChecked(ready && control.Playing());
        loop->SetEnabled(ready);
        loop->SetChecked(control.Loop());
        rewind->SetEnabled(ready && frame > 0);
        forward->SetEnabled(ready && frame < lastFrame);
        back->SetEnabled(ready && frame > 0);
        const std::string current = control.Quality2();
        for (std::size_t index = 0; index < kQualityLevels.size(); ++index) {
            quality[index]->SetChecked(current == kQualityLevels[index]);
        }
    }
};

} // namespace

TPopupMenu* CreatePlaybackMenu(TShockwaveFlash& control) {
    auto* menu = new TPopupMenu(&control);
    // Lives as long as the menu: destroyed with it through the handler that holds it.
    auto state = std::make_shared<PlaybackMenu>(PlaybackMenu{control});
    // Build must run on the object in its shared storage, because the handlers capture its address
    // and a later copy would leave them pointing at the old one.
    state->Build(*menu);
    menu->OnPopup = [state](TObject*) { state->Refresh(); };
    return menu;
}

} // namespace glimmer::flash
