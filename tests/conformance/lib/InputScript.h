#pragma once
// What the user does during a corpus test: the events of its input.json,
// fed to the player between iterations. Each "Wait" ends one iteration;
// events the engine has no use for (focus gained) are kept as ignored.

#include "swf/player/Player.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer::conformance {

struct InputEvent {
    enum class Kind {
        Wait,
        MouseMove,
        MouseDown,
        MouseUp,
        MouseWheel,
        KeyDown,
        KeyUp,
        FocusLost,
        TextInput,   // a character typed
        TextControl, // an editing key
        SetClipboard,
        Ignored
    };
    Kind kind = Kind::Ignored;
    double x = 0; // stage pixels, for mouse events
    double y = 0;
    bool mainButton = true; // the left button; the others only show in Key.isDown
    int buttonCode = 1;     // the button as a key code: 1 left, 2 right, 4 middle
    int wheelLines = 0;     // up is positive
    int keyCode = 0;
    std::uint32_t charCode = 0; // also the character of TextInput
    swf::TextControl control = swf::TextControl::Enter;
    std::string clipboard; // SetClipboardText's text
};

// Parses the text of an input.json. False with a one-line reason when it is
// not a list of events.
bool parseInputScript(std::string_view json, std::vector<InputEvent>& events, std::string& error);

// Reads <folder>/input.json; an absent file is an empty script.
bool readInputScript(const std::filesystem::path& folder, std::vector<InputEvent>& events,
                     std::string& error);

// Hands the events to the player up to the next Wait (which it consumes).
class InputFeed {
  public:
    explicit InputFeed(std::vector<InputEvent> events) : events_(std::move(events)) {}
    void feedUntilWait(swf::Player& player);

  private:
    void moveTo(swf::Player& player, const InputEvent& event);

    std::vector<InputEvent> events_;
    double x_ = 0; // where the pointer was last moved
    double y_ = 0;
    std::size_t next_ = 0;
};

} // namespace glimmer::conformance
