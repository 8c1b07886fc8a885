#pragma once
// What a placed button keeps while it lives: which of its states shows and
// how the mouse is tracking it.

#include "swf/format/Button.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace swf {

class Clip;
class TextField;
struct Movie;
struct RunContext;

// The records a button shows: up while the mouse is away, over while it
// hovers, down while it is pressed over the button.
enum class ButtonLook : std::uint8_t { Up, Over, Down };

constexpr std::uint8_t stateBitOf(ButtonLook look) {
    switch (look) {
    case ButtonLook::Over:
        return kButtonOver;
    case ButtonLook::Down:
        return kButtonDown;
    case ButtonLook::Up:
        break;
    }
    return kButtonUp;
}

struct ButtonInstance {
    const Button* definition = nullptr;
    ButtonLook look = ButtonLook::Up;
    bool enabled = true;
    void* scriptObject = nullptr; // owned by the script machine, made on first use
    // The sprites among the shown records play as timelines of their own,
    // made when their state shows and let go when it goes.
    std::map<const ButtonRecord*, std::shared_ptr<Clip>> stateClips = {};
    // Likewise the text fields among them: each keeps its text, and a field
    // bound to a variable reads it from the clip the button is placed in.
    std::map<const ButtonRecord*, std::shared_ptr<TextField>> stateFields = {};

    // The records of the current look, by depth.
    std::vector<const ButtonRecord*> shownRecords() const;
};

// Makes the timelines of the sprites the button's look shows, keeping those
// it showed already and dropping the others; `parent` is the clip the button
// is placed in, `dictionary` the movie its records' ids lead into.
void showButtonLook(ButtonInstance& button, Clip& parent, const Movie& dictionary, RunContext& ctx);

} // namespace swf
