#pragma once

// How a form looks as a top-level window: window flags from its border style and
// icons, where it lies on the desktop, and whether it is the full-screen kind
// (borderless, covering the primary screen). The backend's form-window calls
// are defined with them.

#include "platform/Backend.h"

#include <QRect>
#include <Qt>

class TForm;

namespace glimmer::qt {

Qt::WindowFlags FormWindowFlags(const TForm& form, bool fullScreen);
QRect PrimaryScreenRect();
// Forms place themselves as on Windows, where the primary screen's top-left
// corner is (0, 0); on X11 it can lie anywhere on the desktop. Form and
// cursor positions are shifted by this point on their way to and from Qt.
QPoint DesktopOrigin();
bool CoversPrimaryScreen(const TForm& form);

} // namespace glimmer::qt
