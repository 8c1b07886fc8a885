#pragma once
// What a placed button keeps while it lives: which of its states shows and
// how the mouse is tracking it.

#include "swf/format/Button.h"

#include <cstdint>
#include <vector>

namespace swf {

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

    // The records of the current look, by depth.
    std::vector<const ButtonRecord*> shownRecords() const;
};

} // namespace swf
