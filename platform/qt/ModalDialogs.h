#pragma once

// The message box, the file-open dialog and context menus as Qt dialogs. Each runs Qt's nested
// loop, so timers keep ticking while it is open.

#include "platform/Backend.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

namespace glimmer::qt {

// Buttons and icon from the MB_ flags; returns IDOK, IDCANCEL, IDYES or IDNO.
int RunMessageBox(QWidget* parent, const std::string& text, const std::string& caption, UINT flags);

// "FlashMovieFile(*.swf)" with "*.swf;*.spl" gives "FlashMovieFile(*.swf) (*.swf *.spl)".
QStringList NameFilters(const std::vector<FileFilter>& filters);

bool RunOpenFileDialog(QWidget* parent, OpenFileRequest& request);

// A context menu at a screen point; the index of the picked line, or -1.
int RunPopupMenu(QWidget* parent, QPoint global, const std::vector<MenuLine>& lines);

} // namespace glimmer::qt
