#pragma once
// The blinking-free caret a focused input field shows where typing goes,
// and the scrolling that keeps it in view.

#include "swf/player/FocusState.h"
#include "swf/player/TextField.h"

#include <cstddef>
#include <optional>

namespace swf {

// The line of the field's layout that holds character `index`.
std::size_t lineIndexOf(const TextField& field, std::size_t index);

// Where the caret before character `index` stands: its line, and its x
// across the field in twips from the field's left edge, before scrolling.
struct CaretSpot {
    std::size_t line = 0;
    double x = 0.0;
};
CaretSpot caretSpot(const TextField& field, std::size_t index);

// The caret of `field` as a box in device twips: one device pixel wide, on
// the whole pixel where typing goes, as tall as its line's ascent and
// descent. None when the field takes no typing, when characters are
// selected (they show highlighted instead) or when its line is scrolled
// out of view.
std::optional<Rect> caretBox(const TextField& field, const Matrix& toDevice);

// Scrolls the field, across and down, just enough to show its caret.
void scrollToCaret(TextField& field);

// The field the keyboard focus is on, if it is a field still there.
const TextField* focusedField(const FocusState& focus);

} // namespace swf
