/*
 * Loads the password library from the system folder at run time, looks up one function by name and
 * calls it with an owner window converted from text. Nothing links against the library, so the
 * program also starts where it is absent.
 */
#include "app/PasswordChange.h"

#include "platform/Application.h"
#include "platform/SysUtils.h"
#include "platform/WinApi.h"

#include <array>
#include <cstdint>

namespace {

#ifdef _WIN32
#define GLIMMER_SYSTEM_CALL __stdcall
constexpr const char* PasswordLibrary = "\\MPR.DLL";
#else
#define GLIMMER_SYSTEM_CALL
constexpr const char* PasswordLibrary = "/MPR.DLL";
#endif

using PwdChangePasswordA = DWORD(GLIMMER_SYSTEM_CALL*)(LPCSTR provider, HWND owner, UINT reserved1,
                                                       UINT reserved2);

// Any failure to read the number leaves the dialog without an owner.
HWND OwnerWindow(const std::string& text) {
    try {
        // The unsigned 32-bit step stops a negative number from sign-extending into a wider
        // handle: "-1" becomes 0xFFFFFFFF.
        return static_cast<HWND>(static_cast<std::uint32_t>(StrToInt(text)));
    } catch (...) {
        return 0;
    }
}

std::string PasswordLibraryPath() {
    std::array<char, MAX_PATH> folder{};
    GetSystemDirectoryA(folder.data(), MAX_PATH);
    return std::string(folder.data()) + PasswordLibrary;
}

} // namespace

void ChangeScreenSaverPassword(const std::string& ownerWindowNumber) {
    ShowWindow(Application->Handle(), SW_HIDE);
    const HWND owner = OwnerWindow(ownerWindowNumber);
    HMODULE library = LoadLibraryA(PasswordLibraryPath().c_str());
    if (library == 0) {
        return;
    }
    if (FARPROC procedure = GetProcAddress(library, "PwdChangePasswordA")) {
        reinterpret_cast<PwdChangePasswordA>(procedure)("SCRSAVE", owner, 0, 0);
    }
    // The library stays loaded until the call has returned, because the procedure's code lives in
    // it.
    FreeLibrary(library);
}
