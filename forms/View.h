#pragma once

// The screen-saver window: black, borderless, over the whole primary screen
// (or inside the preview window, or inside XScreenSaver's window), hosting the
// movie control. It ends on user input, after the Windows 9x password check,
// and supervises playback once a second.

#include "platform/Form.h"
#include "platform/Graphics.h"

#include <optional>
#include <string>

class TTimer;
class TShockwaveFlash;

class TViewForm : public TForm {
  public:
    explicit TViewForm(TComponent* owner);

    void Dispatch(TMessage& message) override;

    // Published: the stored layout binds these.
    TTimer* Timer2 = nullptr;
    TShockwaveFlash* ShockwaveFlash2 = nullptr;

    // Cursor position in screen coordinates, taken at creation and again at show.
    TPoint StartCursorPos{};
    // dwPlatformId of the version query; stays 0 when the query is not made.
    DWORD PlatformId = 0;
    // Frame seen at the previous tick.
    int LastFrame = 0;
    int FlashHeight = 0;
    int FlashWidth = 0;
    // Ready ticks counted toward the title time-out.
    int TitleTicks = 0;
    // Ticks the current movie has spent not ready.
    int UnreadyTicks = 0;

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormKeyDown(TObject* sender, WORD& key, TShiftState shift);
    void FormMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void FormMouseMove(TObject* sender, TShiftState shift, int x, int y);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormClose(TObject* sender, TCloseAction& action);
    void Timer2Timer(TObject* sender);

  protected:
    void CreateParams(TCreateParams& params) override;
    // A window inside another (preview, XScreenSaver) takes its host's size
    // whenever the host changes it; the movie area follows.
    void BoundsChanged() override;

  private:
    void LoadLayout();
    void WMSysCommand(TMessage& message);
    void WMHotKey(TMessage& message);

    // Creation, one per kind of window.
    void SizeForPreview();
    void SizeForHostWindow();
    // False when the version query failed and the close was requested.
    bool TakeOverScreen();
    // The form takes the whole primary screen; the movie area follows the settings.
    void FillScreen(int width, int height);
    // The movie area inside the daemon's window: as on a screen, but never
    // larger than the window, which may be a small preview pane.
    void SizeMovieForHostWindow();

    // Input ends the run only when the saver owns the screen.
    bool EndsOnInput() const;
    void PlaceFlash();
    // Set once the movie area was first placed inside a foreign window.
    bool followsHost_ = false;

    // Playback.
    void StartPlayback();
    std::optional<std::string> FirstMovie() const;
    void PlayFirstMovie(const std::string& path);
    void SwitchAtTimeOut();
    void MoveOnAtEnd();
    // The tick's title time-out; true when it switched the movie.
    bool TitleTimedOut();
    // Counts a tick of a movie that is not ready; one that stays so for a few
    // seconds has ended (it will never play) and play moves on.
    void CountUnreadyTick();
    void CheckFrame();
};

extern TViewForm* ViewForm;
