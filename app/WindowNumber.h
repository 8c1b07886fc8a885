#pragma once

#include "app/SaverMode.h"
#include "platform/WinTypes.h"

#include <string>

// The window a command line or XScreenSaver names. Window handles are 32
// bits wide, so a negative decimal number wraps as it does on Windows. Text
// that is no number of the form raises EConvertError.
HWND WindowFromNumber(const std::string& text, WindowNumberForm form);
