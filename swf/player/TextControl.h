#pragma once
// The keys that edit the text of an input field, as the host reports them
// apart from the characters typed.

#include <cstdint>

namespace swf {

enum class TextControl : std::uint8_t {
    Enter,
    Backspace,
    Delete,
    MoveLeft,
    MoveRight,
    MoveToLineStart,
    MoveToLineEnd,
    SelectLeft,
    SelectRight,
    SelectAll,
    Copy,
    Cut,
    Paste,
};

} // namespace swf
