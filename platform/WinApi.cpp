/*
 * Offers Win32-style calls on top of the current backend. Window calls first look the handle up
 * with FindControl and act on the control itself, leaving other handles to the backend. The cursor
 * counter and the capture window are kept here as process-wide state, which ResetCursorState
 * clears without telling the backend. The remaining calls check their arguments and pass the
 * request on.
 */
#include "platform/WinApi.h"

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Form.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

int cursorCounter = 0;
HWND captureWindow = 0;

// wsprintf writes at most this many characters.
constexpr std::size_t kFormatLimit = 1024;

} // namespace

namespace glimmer {

void ResetCursorState() {
    cursorCounter = 0;
    captureWindow = 0;
}

} // namespace glimmer

BOOL ShowWindow(HWND window, int command) {
    TWinControl* control = FindControl(window);
    if (control == nullptr) {
        // For a foreign window the result is whatever the backend reports.
        return glimmer::CurrentBackend().ShowForeignWindow(window, command) ? TRUE : FALSE;
    }
    // Read before the change, because the result tells whether the window was visible earlier, not
    // whether the call worked. Every command other than SW_HIDE shows the control.
    const bool wasVisible = control->Visible();
    control->SetVisible(command != SW_HIDE);
    return wasVisible ? TRUE : FALSE;
}

HWND GetDesktopWindow() {
    return glimmer::CurrentBackend().DesktopWindow();
}

BOOL GetWindowRect(HWND window, TRect* rect) {
    if (rect == nullptr) {
        return FALSE;
    }
    TWinControl* control = FindControl(window);
    if (control == nullptr) {
        return glimmer::CurrentBackend().WindowRect(window, *rect) ? TRUE : FALSE;
    }
    // Screen position: add the offsets of the parents up to the top-level window.
    TRect bounds = control->BoundsRect();
    for (TWinControl* parent = control->Parent(); parent != nullptr; parent = parent->Parent()) {
        // A control at left 5 in a panel at 20 on a form at 100 ends up at 125.
        const int dx = parent->Left();
        const int dy = parent->Top();
        bounds = Rect(bounds.Left + dx, bounds.Top + dy, bounds.Right + dx, bounds.Bottom + dy);
    }
    *rect = bounds;
    return TRUE;
}

int ShowCursor(BOOL show) {
    // The backend hears only of crossings between -1 and 0. Two hides take the counter from 0 to
    // -2 with one notification, and it then takes two shows to bring the cursor back.
    const bool wasVisible = cursorCounter >= 0;
    cursorCounter += show ? 1 : -1;
    const bool visible = cursorCounter >= 0;
    if (visible != wasVisible) {
        glimmer::CurrentBackend().SetCursorVisible(visible);
    }
    return cursorCounter;
}

HWND SetCapture(HWND window) {
    // Saved before it is overwritten, as it is the return value.
    const HWND previous = captureWindow;
    captureWindow = window;
    glimmer::CurrentBackend().SetCapture(window);
    return previous;
}

BOOL ReleaseCapture() {
    captureWindow = 0;
    glimmer::CurrentBackend().ReleaseCapture();
    return TRUE;
}

HWND GetCapture() {
    return captureWindow;
}

BOOL GetCursorPos(TPoint* point) {
    if (point == nullptr) {
        return FALSE;
    }
    *point = glimmer::CurrentBackend().CursorPos();
    return TRUE;
}

UINT GetSystemDirectoryA(LPSTR buffer, UINT size) {
    const std::string folder = glimmer::CurrentBackend().SystemDirectory();
    const auto length = static_cast<UINT>(folder.size());
    // A size equal to the length is still too small, because the terminator needs one more: a
    // folder name of 19 characters needs 20.
    if (buffer == nullptr || size <= length) {
        return length + 1;
    }
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return length;
}

HMODULE LoadLibraryA(LPCSTR path) {
    return path == nullptr ? 0 : glimmer::CurrentBackend().LoadLibrary(path);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (module == 0 || name == nullptr) {
        return nullptr;
    }
    return glimmer::CurrentBackend().ProcAddress(module, name);
}

BOOL FreeLibrary(HMODULE module) {
    if (module == 0) {
        return FALSE;
    }
    glimmer::CurrentBackend().FreeLibrary(module);
    return TRUE;
}

BOOL GetVersionExA(OSVERSIONINFOA* info) {
    if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) {
        return FALSE;
    }
    // The backend fills a local copy, so the caller's structure stays untouched on failure.
    OSVERSIONINFOA answer{};
    answer.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    if (!glimmer::CurrentBackend().VersionInfo(answer)) {
        return FALSE;
    }
    *info = answer;
    // Set again in case the backend changed the size field.
    info->dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    return TRUE;
}

int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    if (buffer == nullptr || format == nullptr) {
        return 0;
    }
    std::va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer, kFormatLimit, format, arguments);
    va_end(arguments);
    // A formatting error leaves an empty string rather than a partial one.
    if (written < 0) {
        buffer[0] = '\0';
        return 0;
    }
    // vsnprintf returns the length the full text would have had. For 3000 characters the buffer
    // holds 1023 and a terminator, so 1023 is returned.
    return std::min(written, static_cast<int>(kFormatLimit) - 1);
}
