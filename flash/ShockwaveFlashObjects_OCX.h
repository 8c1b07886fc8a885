#pragma once

// TShockwaveFlash: the movie control the forms place. A self-painting control
// that owns the engine's player, advances it from a platform timer and draws
// its frames; the design-time state (loop, automatic start, menu, scale,
// window mode, quality) is set by the placing form.

#include "flash/ShockwaveFlashObjects_TLB.h"
#include "platform/WinControl.h"
#include "swf/render/PictureRect.h"

#include <memory>
#include <string>
#include <vector>

class TPopupMenu;

namespace glimmer::flash {
class MovieInput;
class MoviePlayback;
class StageImage;
} // namespace glimmer::flash

class TShockwaveFlash : public TWinControl, public ShockwaveFlashObjects::IShockwaveFlash {
  public:
    explicit TShockwaveFlash(TComponent* owner);
    ~TShockwaveFlash() override;

    // Automation surface.
    void SetMovie(const std::string& path) override;
    std::string Movie() const override { return movie_; }
    void SetQuality(int quality) override;
    int Quality() const override;
    void SetBackgroundColor(int color) override;
    int BackgroundColor() const override { return backgroundColor_; }
    int ReadyState() const override;
    int FrameNum() const override;
    int TotalFrames() const override;
    bool Playing() const override;

    void Play() override;
    void Stop() override;
    void StopPlay() override;
    void GotoFrame(int frame) override;

    // Design-time state.
    void SetLoop(bool loop);
    bool Loop() const;
    // Whether a newly written movie plays by itself.
    void SetAutoStart(bool autoStart);
    bool AutoStart() const;
    // Whether a right click opens the playback menu.
    void SetMenu(bool menu) { menu_ = menu; }
    bool Menu() const { return menu_; }
    // The context menu (created with the control; shown only while Menu is on).
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    // "ShowAll", "NoBorder", "ExactFit" or "NoScale".
    void SetScale(const std::string& scale);
    const std::string& Scale() const { return scale_; }
    // "Window", "Opaque" or "Transparent"; every mode paints the same here.
    void SetWMode(const std::string& mode);
    const std::string& WMode() const { return wmode_; }
    // "Low", "Medium" or "High": the finer quality levels the menu offers.
    void SetQuality2(const std::string& level);
    std::string Quality2() const;
    // The colour (0xRRGGBB) shown while the control holds no playable movie
    // and BackgroundColor is -1; white unless the placing form says otherwise.
    void SetEmptyColor(int color);
    int EmptyColor() const { return emptyColor_; }

  protected:
    void Paint() override;
    // The user's mouse and keys go to the movie; Tab is left to the form.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyUp(WORD& key, TShiftState shift) override;
    void KeyPress(char32_t& typed) override;
    void DoExit() override;
    void BoundsChanged() override;

  private:
    // Paints the empty control: BackgroundColor, or EmptyColor when it is -1.
    void PaintEmpty();
    // Draws again what the stage shows differently than it last did, and
    // repaints just that.
    void DisplayChanged();
    // Asks for the parts of the stage's image drawn anew to be painted.
    void InvalidateParts(const std::vector<swf::PictureRect>& parts);
    // Runs `hand` (input for the movie) and repaints if the movie changed.
    template <typename Hand> void Forward(Hand&& hand);
    // The pointer at (x, y) of the client area, as the movie sees it.
    void MovePointer(glimmer::flash::MovieInput& input, int x, int y);

    std::unique_ptr<glimmer::flash::MoviePlayback> playback_;
    std::unique_ptr<glimmer::flash::StageImage> stage_;
    std::unique_ptr<glimmer::flash::MovieInput> input_;
    TPopupMenu* popupMenu_ = nullptr;
    std::string movie_;
    int backgroundColor_ = ShockwaveFlashObjects::BackgroundFromMovie;
    int emptyColor_ = 0xFFFFFF;
    bool menu_ = true;
    std::string scale_ = "ShowAll";
    std::string wmode_ = "Window";
    TRect shown_{}; // where the stage's image was last painted, client pixels
};
