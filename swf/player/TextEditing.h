#pragma once
// What the keyboard does to the text of an input field: characters typed,
// and the keys that edit and move the caret, as the host reports them.

#include "swf/player/TextControl.h"
#include "swf/player/TextField.h"

namespace swf {

// Types `c` where the selection is; false when the field takes no typing
// or the text stays as it was (a control character, maxChars reached).
bool typeInto(TextField& field, char32_t c);

// Applies one editing key; true when it changed the text (moving the caret
// does not).
bool editText(TextField& field, TextControl control);

} // namespace swf
