/*
 * Defines the shared host state, which static storage zeroes at start.
 */
#include "app/settings/HostWindow.h"

THostWindow HostWindow;
