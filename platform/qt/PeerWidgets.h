#pragma once

// The native widget of each control kind, and the mirroring of model state into it.
// Native input of the standard controls (clicks, typing, slider moves, arrows) goes
// back through the model's entry points; afterwards the widget is set to what the
// model holds, so a refused change does not stay on screen.

#include "platform/Backend.h"

#include <QWidget>
#include <functional>

class TControl;

namespace glimmer::qt {

// A control the model paints (panels, the movie control, image buttons).
class PaintedWidget : public QWidget {
  public:
    PaintedWidget(TControl& control, QWidget* parent);
    // The control is going away: paint nothing from now on.
    void Detach() { control_ = nullptr; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TControl* control_;
};

// Creates the widget of a control that is not a form, under `parent`, with the
// control's whole state.
QWidget* CreateControlWidget(TControl& control, ControlKind kind, QWidget* parent);

// Mirrors one property of a control that is not a form.
void MirrorProperty(QWidget& widget, TControl& control, ControlKind kind, PeerProperty property);

// Properties every widget shares: font, colour, enabled state, cursor.
void MirrorFont(QWidget& widget, const TControl& control, ControlKind kind);
void MirrorColor(QWidget& widget, const TControl& control, ControlKind kind);
void MirrorCursor(QWidget& widget, const TControl& control);
// Stacking and tab order of a windowed control's children.
void MirrorChildOrder(TControl& parent, const std::function<QWidget*(TControl&)>& widgetOf);

// Stops native signals from reaching the model and painting from using the control.
void DetachWidget(QWidget& widget);

} // namespace glimmer::qt
