#pragma once
// The blinking-free caret a focused input field shows where typing goes.

#include "swf/player/FocusState.h"
#include "swf/player/TextField.h"

#include <optional>

namespace swf {

// The caret of `field` as a box in device twips: one device pixel wide, on
// the whole pixel where the text ends, as tall as the last line's ascent
// and descent. None when the field takes no typing.
std::optional<Rect> caretBox(const TextField& field, const Matrix& toDevice);

// The field the keyboard focus is on, if it is a field still there.
const TextField* focusedField(const FocusState& focus);

} // namespace swf
