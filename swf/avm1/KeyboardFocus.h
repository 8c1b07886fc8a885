#pragma once
// The keyboard focus as scripts and the keyboard move it: which clips,
// buttons and text fields Tab visits and in what order, what
// Selection.setFocus may focus, the onKillFocus / onSetFocus calls and the
// Selection listeners, and where the yellow rectangle goes.

#include "swf/avm1/Value.h"
#include "swf/format/Geometry.h"
#include "swf/player/FocusState.h"

#include <optional>
#include <string>
#include <vector>

namespace swf {
struct DisplayObject;
}

namespace swf::avm1 {

class Vm;

// The script object of the target, or null for none.
Value focusObject(Vm& vm, const FocusTarget& target);

// The clip, button or text field a value names: its object, or a target
// path read from `from`. Empty when it names none.
FocusTarget focusTargetOf(Vm& vm, Clip& from, const Value& value);

// The target's path as Selection.getFocus gives it ("_level0.a.b").
std::string focusPath(const FocusTarget& target);

// The entry of a focused button or field in its parent's list, or of a
// focused clip in its parent's; null once it has left.
const DisplayObject* focusEntry(const FocusTarget& target);

// Whether Selection.setFocus may put the focus there: buttons and text
// fields, and clips that act as buttons or whose focusEnabled is true.
bool acceptsFocus(Vm& vm, const FocusTarget& target);

// What Tab visits, in order: the explicit tabIndex order when any object
// has one (only those), else the order of their top left corners.
std::vector<FocusTarget> tabOrder(Vm& vm, Clip& root);

// Where Tab (Shift+Tab when `reverse`) goes from the current focus; empty
// when nothing can take it.
FocusTarget nextTabStop(Vm& vm, Clip& root, bool reverse);

// Moves the focus: the old object hears onKillFocus, the new one
// onSetFocus, then Selection's listeners onSetFocus(old, new). The
// rectangle is worked out anew for the new object. A text field given the
// focus has its text selected, even when it had the focus already.
void moveFocus(Vm& vm, const FocusTarget& next);

// The object about to take the focus shows as hovered, as if the pointer
// had rolled over it (the player's hover hook).
void hoverFocused(Vm& vm, const FocusTarget& target);

// Whether the focused object shows a rectangle, as _focusrect says.
void updateHighlight(Vm& vm);

// The stage box (twips) the rectangle frames, when it shows.
std::optional<Rect> focusRectangle(Vm& vm);

// Takes the focus away from an object that left the stage or was hidden.
void dropLostFocus(Vm& vm);

} // namespace swf::avm1
