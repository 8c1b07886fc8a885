#pragma once

// How a form looks as a top-level window: window flags from its border style and
// icons, the classic frame around its client area, and whether it is the
// full-screen kind (borderless, covering the primary screen).

#include "platform/Backend.h"

#include <QRect>
#include <Qt>

class TForm;

namespace glimmer::qt {

Qt::WindowFlags FormWindowFlags(const TForm& form, bool fullScreen);
QRect PrimaryScreenRect();
bool CoversPrimaryScreen(const TForm& form);

} // namespace glimmer::qt
