#pragma once

// The user's mouse and keyboard on the movie control, handed to the player:
// positions turned from the control's pixels into the movie's, editing keys
// into the player's text controls, and the clipboard shared with the system's.

#include "platform/Events.h"
#include "platform/WinTypes.h"
#include "swf/player/Player.h"

#include <map>

namespace glimmer::flash {

class MovieInput {
  public:
    explicit MovieInput(swf::Player& player) : player_(player) {}

    // (x, y) in a width x height client area that shows the stage fitted by `scale`.
    void PointerMoved(int width, int height, swf::ScaleMode scale, int x, int y);
    void ButtonDown(TMouseButton button);
    void ButtonUp(TMouseButton button);
    // `typed` is the character the key types, 0 for none.
    void KeyDown(WORD key, TShiftState shift, char32_t typed);
    void KeyUp(WORD key);
    void Typed(char32_t character);
    void FocusLost();

  private:
    void Button(TMouseButton button, bool down);
    void Edit(swf::TextControl control);

    swf::Player& player_;
    // The character each held key typed, which its release reports again.
    std::map<WORD, char32_t> held_;
};

} // namespace glimmer::flash
