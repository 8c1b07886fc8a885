#include "platform/qt/FormWindow.h"

#include "platform/Form.h"

#include <QGuiApplication>
#include <QScreen>

namespace glimmer::qt {

Qt::WindowFlags FormWindowFlags(const TForm& form, bool fullScreen) {
    Qt::WindowFlags flags = Qt::Window;
    switch (form.BorderStyle()) {
    case bsNone:
        flags |= Qt::FramelessWindowHint;
        break;
    case bsDialog:
        flags = Qt::Dialog;
        break;
    case bsToolWindow:
    case bsSizeToolWin:
        flags = Qt::Tool;
        break;
    case bsSingle:
    case bsSizeable:
        break;
    }
    if (form.BorderStyle() != bsNone) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        const TBorderIcons icons = form.BorderIcons();
        if ((icons & biSystemMenu) != 0) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            flags |= (icons & biMinimize) != 0 ? Qt::WindowMinimizeButtonHint : Qt::Widget;
            flags |= (icons & biMaximize) != 0 ? Qt::WindowMaximizeButtonHint : Qt::Widget;
        }
    }
    if (fullScreen) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    return flags;
}

QRect PrimaryScreenRect() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
}

bool CoversPrimaryScreen(const TForm& form) {
    const QRect screen = PrimaryScreenRect();
    return form.BorderStyle() == bsNone && form.Left() <= screen.left() &&
           form.Top() <= screen.top() && form.Left() + form.Width() >= screen.right() + 1 &&
           form.Top() + form.Height() >= screen.bottom() + 1;
}

} // namespace glimmer::qt
