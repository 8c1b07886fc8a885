#pragma once

#include "platform/WinTypes.h"

// Where an XScreenSaver run ("-root") draws. Written only by the entry point,
// before the viewer exists; the viewer reads it. Zero (not hosted) until then.
struct THostWindow {
    // The viewer fills Window instead of a screen of its own, and grabs
    // nothing: the daemon owns the keyboard and the mouse.
    bool IsHosted;
    // $XSCREENSAVER_WINDOW; 0 stands for the screen's root window.
    HWND Window;
};

extern THostWindow HostWindow;
