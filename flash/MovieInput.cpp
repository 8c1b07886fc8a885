/*
 * Turns the host's mouse, key, text and focus events into calls on the movie player. A key press
 * reaches the player as a key event first and then, if it stands for an editing command, as a text
 * control. The map of held keys links a press to its release, so both report the same character.
 * Clipboard commands also exchange text with the system clipboard.
 */
#include "flash/MovieInput.h"

#include "platform/Clipboard.h"

#include <optional>

namespace glimmer::flash {

namespace {

// Movie key codes for the buttons other than the main one (Key.isDown).
constexpr int kRightButtonKey = 2;
constexpr int kMiddleButtonKey = 4;

// Ctrl combinations are tried first, and an unmatched one falls through to the second switch:
// Ctrl+Left still moves left, while Ctrl+B gives nothing. Shift matters for the left and right
// arrows alone.
std::optional<swf::TextControl> ControlKey(WORD key, TShiftState shift) {
    using swf::TextControl;
    const bool selecting = (shift & ssShift) != 0;
    if ((shift & ssCtrl) != 0) {
        switch (key) {
        case 'A':
            return TextControl::SelectAll;
        case 'C':
            return TextControl::Copy;
        case 'X':
            return TextControl::Cut;
        case 'V':
            return TextControl::Paste;
        default:
            break;
        }
    }
    switch (key) {
    case VK_RETURN:
        return TextControl::Enter;
    case VK_BACK:
        return TextControl::Backspace;
    case VK_DELETE:
        return TextControl::Delete;
    case VK_LEFT:
        return selecting ? TextControl::SelectLeft : TextControl::MoveLeft;
    case VK_RIGHT:
        return selecting ? TextControl::SelectRight : TextControl::MoveRight;
    case VK_HOME:
        return TextControl::MoveToLineStart;
    case VK_END:
        return TextControl::MoveToLineEnd;
    default:
        return std::nullopt;
    }
}

bool UsesClipboard(swf::TextControl control) {
    return control == swf::TextControl::Copy || control == swf::TextControl::Cut ||
           control == swf::TextControl::Paste;
}

} // namespace

void MovieInput::PointerMoved(int width, int height, swf::ScaleMode scale, int x, int y) {
    // The window size and scale mode decide which stage point lies under the pointer, so the host
    // passes both with each move.
    const swf::Player::StagePoint at = player_.stagePointAt(width, height, scale, x, y);
    player_.mouseMove(at.x, at.y);
}

void MovieInput::ButtonDown(TMouseButton button) {
    Button(button, true);
}

void MovieInput::ButtonUp(TMouseButton button) {
    Button(button, false);
}

void MovieInput::Button(TMouseButton button, bool down) {
    switch (button) {
    case mbLeft:
        if (down) {
            player_.mouseDown();
        } else {
            player_.mouseUp();
        }
        break;
    case mbRight:
        player_.otherMouseButton(kRightButtonKey, down);
        break;
    case mbMiddle:
        player_.otherMouseButton(kMiddleButtonKey, down);
        break;
    }
}

void MovieInput::KeyDown(WORD key, TShiftState shift, char32_t typed) {
    // A repeated press of a held key overwrites its character, so the release reports the latest
    // one.
    held_[key] = typed;
    player_.keyDown(key, typed);
    if (const std::optional<swf::TextControl> control = ControlKey(key, shift)) {
        Edit(*control);
    }
}

void MovieInput::KeyUp(WORD key) {
    const auto found = held_.find(key);
    // A release with no recorded press, as after FocusLost has cleared the map, reports 0. The
    // character is read before erase() makes the iterator invalid.
    const char32_t typed = found != held_.end() ? found->second : 0;
    if (found != held_.end()) {
        held_.erase(found);
    }
    player_.keyUp(key, typed);
}

void MovieInput::Typed(char32_t character) {
    player_.textInput(character);
}

void MovieInput::FocusLost() {
    held_.clear();
    player_.hostFocusLost();
}

void MovieInput::Edit(swf::TextControl control) {
    if (!UsesClipboard(control)) {
        player_.textControl(control);
        return;
    }
    // The player works on its own clipboard text. The system's text goes in before the command so
    // that Paste can use it, and the player's is read back afterwards to pick up a Copy or Cut.
    const std::string system = Clipboard()->AsText();
    player_.setClipboardText(system);
    player_.textControl(control);
    const std::string taken = player_.clipboardText();
    // Writes only when the text differs: copying "abc" while the system clipboard already holds
    // "abc" leaves it untouched.
    if (taken != system) {
        Clipboard()->SetAsText(taken);
    }
}

} // namespace glimmer::flash
