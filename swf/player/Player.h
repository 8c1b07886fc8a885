#pragma once
// The engine's public face: one movie, its playhead, its frame clock and its
// rendering. The movie control is a thin adapter over this class.

#include "swf/format/Geometry.h"
#include "swf/render/PictureRect.h"
#include "swf/player/TextControl.h"
#include "swf/player/Viewport.h"
#include "swf/render/Surface.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace swf {

struct Movie;

enum class Quality { Low, Medium, High };

// How the stage is fitted into the target surface.
enum class ScaleMode { ShowAll, NoBorder, ExactFit, NoScale };

class Player {
  public:
    // Ready states as the control reports them.
    static constexpr int kReadyStateUninitialized = 0;
    static constexpr int kReadyStateLoaded = 4;

    Player();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Replaces the movie. On failure the player is empty (ready state below 4,
    // no frames) and error() says why in one line. On success frame 0 has been
    // entered and the movie is paused (unless automatic start is on); play()
    // starts it.
    bool load(const std::string& path);
    bool loadBytes(std::span<const std::uint8_t> bytes);
    bool loadMovie(std::shared_ptr<const Movie> movie); // an already parsed movie
    void unload();
    const std::string& error() const;

    int readyState() const;
    int totalFrames() const;
    int currentFrame() const; // 0-based
    bool isPlaying() const;
    double frameRate() const; // frames per second as the header gives it
    int stageWidth() const;   // pixels
    int stageHeight() const;
    Rgba backgroundColor() const;

    void play();
    void stop(); // halts on the current frame; play() continues from it
    void gotoFrame(int frame);
    void setLoop(bool loop);
    bool loop() const;
    // With automatic start a movie plays as soon as it is loaded, unless its
    // first frame stops it; without, it waits for play(). Applies to the next
    // load; off by default.
    void setAutoStart(bool autoStart);
    bool autoStart() const;

    // Every line the movie's scripts trace goes to `sink`, in order; an empty
    // sink drops them. Set it before load() to hear the first frame's lines.
    void setTraceSink(std::function<void(std::string_view)> sink);

    // Problems the player meets while a movie plays (a script stopped for
    // running too long, a companion file that cannot be read) go to `sink`
    // one line each; by default to standard error. An empty sink drops them.
    void setLogSink(std::function<void(std::string_view)> sink);

    // Actions one run of the movie's scripts may take before it is stopped as
    // runaway; the script machine's own limit (20 million) unless set. Tools
    // that play many hostile scripts lower it. Applies from the next load.
    void setScriptActionBudget(std::uint64_t actions);
    // Bytes the scripts of one frame may create (large strings, objects,
    // arrays, bitmaps) before they are stopped; 512 MiB unless set.
    void setScriptMemoryBudget(std::size_t bytes);

    // Commands the movie sends its host (fscommand, getURL("FSCommand:…"))
    // go to the log and to `sink` with their argument. A "quit" ends
    // playback (no more frames run until the next load) only when the host
    // asks for that, as a standalone player would; a saver decides itself
    // when the show ends, so by default the movie plays on.
    using FsCommandSink = std::function<void(std::string_view command, std::string_view args)>;
    void setFsCommandSink(FsCommandSink sink);
    void setEndOnQuit(bool end);
    bool quit() const;

    // Where `new Date()` reads the time, in milliseconds since 1970 (UTC);
    // the system clock when empty.
    void setWallClock(std::function<double()> clock);

    // Runs the frames that fall due in `elapsed` at the movie's rate, without
    // drift. Returns the number of frames entered.
    int advance(std::chrono::microseconds elapsed);

    // Runs exactly one frame now, whatever the clock says.
    void runFrame();

    // What the user does, as the host reports it. Positions are in stage
    // pixels: the movie's own coordinates (0,0 at the stage's top left,
    // stageWidth() across), before any fitting to a window. The main mouse
    // button clicks; the others (`otherMouseButton`: 2 the right one, 4 the
    // middle one) only show in Key.isDown. Key codes are the movie's (Key.LEFT is 37,
    // letters their capitals' codes); `charCode` is the character typed, 0
    // for none. Each call runs the scripts it sets off before returning: the
    // clips' handlers, then the Key or Mouse listeners, then the buttons'.
    void mouseMove(double x, double y);
    void mouseDown();
    void mouseUp();
    void otherMouseButton(int keyCode, bool down);
    void keyDown(int keyCode, std::uint32_t charCode);
    void keyUp(int keyCode, std::uint32_t charCode);
    // A character typed after its key went down: it goes where the focused
    // input field's selection is, unless a button's keyPress took the key.
    void textInput(char32_t c);
    // An editing key (Enter, Backspace, the arrows…) for the focused field.
    // Copy, Cut and Paste use the player's clipboard, which the host may
    // fill from the system's and read back.
    void textControl(TextControl control);
    void setClipboardText(const std::string& utf8);
    std::string clipboardText() const;
    // The host's window lost the keyboard: the focused object rolls out and
    // loses the focus.
    void hostFocusLost();
    // Device text in `name` (_sans, _serif, _typewriter or a family; empty:
    // every device font not chosen by name) draws with the font in `file`,
    // from the next movie loaded on, instead of the system's. False when the
    // file holds no font this can read. For setups that pin their fonts.
    bool chooseDeviceFont(const std::string& name, const std::string& file);
    // The mouse wheel turned by `lines` (up is positive): Mouse listeners
    // hear onMouseWheel, then the text field under the pointer scrolls.
    void mouseWheel(int lines);
    // Where the point (x, y) of a targetWidth x targetHeight picture fitted
    // by `mode` lies in the movie, in the pixels mouseMove takes: how a host
    // turns its pointer into the movie's. Without a movie, (x, y) itself.
    struct StagePoint {
        double x = 0;
        double y = 0;
    };
    StagePoint stagePointAt(int targetWidth, int targetHeight, ScaleMode mode, double x,
                            double y) const;

    // Grows every time what render() would draw may have changed.
    std::uint64_t displayVersion() const;

    // Draws the stage into `target`, fitted by `mode`. Outside the stage the
    // target is filled with `background`, or with the movie's own background
    // colour when none is given.
    void render(Surface& target, ScaleMode mode, Quality quality,
                std::optional<Rgba> background = std::nullopt);
    // The same for the part of a larger picture that `view` names: the
    // pixels are those a full render of view's size would have there.
    void render(Surface& target, const Viewport& view, ScaleMode mode, Quality quality,
                std::optional<Rgba> background = std::nullopt);

    // Brings `target`, which holds what the previous call drew into it, up
    // to date with the same pixels a full render would give, drawing again
    // only where the picture changed. Returns the rectangles drawn again: the
    // whole target the first time and whenever the view, size or settings
    // change; none when nothing changed.
    std::vector<PictureRect> renderChanges(Surface& target, const Viewport& view, ScaleMode mode,
                                           Quality quality,
                                           std::optional<Rgba> background = std::nullopt);
    // The next renderChanges draws the whole target: it holds something else.
    void forgetPicture();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace swf
