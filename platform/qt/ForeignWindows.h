#pragma once

// X11 windows that belong to other programs (the preview window of a settings
// panel, the XScreenSaver daemon's window): their rectangles, mapping, and a
// watch on their size and end. Window ids are X11 ids; every call reports failure
// when Qt does not run on X11 or the window does not exist.

#include "platform/Graphics.h"

#include <QAbstractNativeEventFilter>
#include <QImage>
#include <QRect>
#include <QSize>
#include <functional>

namespace glimmer::qt {

bool OnX11();
unsigned long X11RootWindow();
// Screen rectangle in the model's units.
bool ForeignWindowRect(unsigned long window, TRect& rect);
// SW_HIDE unmaps, every other command maps.
bool ShowForeignWindow(unsigned long window, int command);
// Asks the X server for the window's size and destruction events.
bool WatchForeignWindow(unsigned long window);
// Asks for the window's exposures too, to draw again what the server erased.
bool WatchExposures(unsigned long window);
// Puts an RGB32 image on the window at its top-left corner; with `part`
// (image pixels), only that part of it.
bool PutImageOnWindow(unsigned long window, const QImage& image, const QRect& part = {});
// Lets the server paint the window's own background over it again.
void ClearForeignWindow(unsigned long window);

// Sees the watched windows' ConfigureNotify, DestroyNotify and the last Expose
// of a series among Qt's events.
class ForeignWindowEvents : public QAbstractNativeEventFilter {
  public:
    std::function<void(unsigned long window, QSize size)> OnResized;
    std::function<void(unsigned long window)> OnDestroyed;
    std::function<void(unsigned long window)> OnExposed;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};

} // namespace glimmer::qt
