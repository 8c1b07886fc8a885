/*
 * Walks a form's tab order depth first and gives the keyboard focus to the first widget that can
 * take it, leaving a focus already set on a control alone.
 */
#include "platform/qt/InitialFocus.h"

#include "platform/WinControl.h"

#include <QWidget>

namespace glimmer::qt {

namespace {

bool TakesKeyboardFocus(const QWidget& widget) {
    return (widget.focusPolicy() & Qt::TabFocus) != 0 && widget.isEnabled() && !widget.isHidden();
}

} // namespace

QWidget* FirstTabStop(const TWinControl& parent, const WidgetOfControl& widgetOf) {
    for (TWinControl* control : parent.TabList()) {
        QWidget* widget = widgetOf(*control);
        // Skips the whole branch: children of a hidden widget do not report isHidden() themselves.
        if (widget == nullptr || widget->isHidden() || !widget->isEnabled()) {
            continue;
        }
        if (TakesKeyboardFocus(*widget)) {
            return widget;
        }
        if (QWidget* inner = FirstTabStop(*control, widgetOf)) {
            return inner;
        }
    }
    return nullptr;
}

void FocusFirstTabStop(QWidget& window, const TWinControl& form, const WidgetOfControl& widgetOf) {
    QWidget* current = window.focusWidget();
    // Focus on the window itself counts as none, so a control may still take it.
    if (current != nullptr && current != &window) {
        return;
    }
    if (QWidget* first = FirstTabStop(form, widgetOf)) {
        first->setFocus(Qt::TabFocusReason);
    }
}

} // namespace glimmer::qt
