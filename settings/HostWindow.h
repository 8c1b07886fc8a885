#pragma once

#include "platform/WinTypes.h"

// Where an XScreenSaver run ("-root") draws. Written only by the entry point,
// before the viewer exists; the viewer reads it. Zero (not hosted) until then.
struct THostWindow {
    // The viewer fills Window instead of a screen of its own, and grabs
    // nothing: the daemon owns the keyboard and the mouse.
    bool IsHosted;
    // $XSCREENSAVER_WINDOW, or else the desktop's own window; 0 where there
    // is neither: the viewer then fills the screen with a window of its own.
    HWND Window;
};

extern THostWindow HostWindow;
