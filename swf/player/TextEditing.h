#pragma once
// What the keyboard does to the text of an input field: characters typed,
// and the keys that edit and move the caret, as the host reports them.

#include "swf/player/TextControl.h"
#include "swf/player/TextField.h"

#include <string>

namespace swf {

// Types `c` where the selection is; false when the field takes no typing
// or the text stays as it was (a control character, maxChars reached).
bool typeInto(TextField& field, char32_t c);

// Applies one editing key; true when it changed the text (moving the caret
// does not). Copy, Cut and Paste work with `clipboard` and do nothing
// without one; a password field gives nothing to the clipboard, and a paste
// passes what is pasted through restrict and maxChars as typing does.
bool editText(TextField& field, TextControl control, std::u32string* clipboard = nullptr);

} // namespace swf
