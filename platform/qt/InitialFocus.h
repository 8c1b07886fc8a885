#pragma once

// Where the keyboard focus goes when a form window opens: to the first control
// in the form's tab order that takes focus from the keyboard, as in a classic
// dialog, rather than to whichever widget Qt happened to create first.

#include <functional>

class QWidget;
class TControl;
class TWinControl;

namespace glimmer::qt {

using WidgetOfControl = std::function<QWidget*(const TControl&)>;

// The first focusable widget in tab order under `parent`, descending into
// containers (group boxes, panels) that take no focus themselves; null if none.
QWidget* FirstTabStop(const TWinControl& parent, const WidgetOfControl& widgetOf);

// Gives `window` its first tab stop as focus unless a child already holds it.
void FocusFirstTabStop(QWidget& window, const TWinControl& form, const WidgetOfControl& widgetOf);

} // namespace glimmer::qt
