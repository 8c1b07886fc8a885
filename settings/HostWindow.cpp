/*
 * Holds the one program-wide HostWindow, zeroed at start as a static object.
 */
#include "settings/HostWindow.h"

THostWindow HostWindow;
