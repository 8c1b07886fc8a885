#pragma once

// Win32-style services as plain functions, routed to the backend.

#include "platform/Graphics.h"
#include "platform/WinTypes.h"

BOOL ShowWindow(HWND window, int command);
BOOL GetWindowRect(HWND window, TRect* rect);
HWND GetDesktopWindow();
// Keeps the display counter: the cursor shows while it is 0 or more. Returns the new count.
int ShowCursor(BOOL show);
// Returns the window that had the capture before.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL GetCursorPos(TPoint* point);
// Copies the system folder with its terminating zero; returns its length, or the size
// needed (terminator included) when the buffer is too small.
UINT GetSystemDirectoryA(LPSTR buffer, UINT size);
HMODULE LoadLibraryA(LPCSTR path);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);
// Fails unless dwOSVersionInfoSize is 148.
BOOL GetVersionExA(OSVERSIONINFOA* info);
// printf-style formatting into a buffer of at least 1024 characters; returns the length.
int wsprintfA(LPSTR buffer, LPCSTR format, ...) __attribute__((format(printf, 2, 3)));

namespace glimmer {
// Forgets the cursor display counter and the capture (a new application starts clean).
void ResetCursorState();
} // namespace glimmer
