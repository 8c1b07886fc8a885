/*
 * Decides whether the form may close in three stages: the user's desktop key, the switch stored in
 * it, then the system's own password check. A stage that cannot be carried out, such as a key that
 * does not open or a library that does not load, ends in true, so only a zero from the system's
 * check keeps the form open.
 */
#include "forms/ViewPassword.h"

#include "platform/Exceptions.h"
#include "platform/Form.h"
#include "platform/Registry.h"
#include "platform/WinApi.h"

#include <string>

namespace {

using VerifyScreenSavePwdProc = BOOL (*)(HWND owner);

constexpr const char* DesktopKey = "control panel\\desktop";
constexpr const char* UsePasswordValue = "ScreenSaveUsePassword";

// A missing value, or one not stored as a 32-bit integer, counts as off.
bool PasswordSwitchedOn(const TRegistry& registry) {
    if (registry.GetDataType(UsePasswordValue) != rdInteger) {
        return false;
    }
    try {
        return registry.ReadInteger(UsePasswordValue) != 0;
    } catch (const ERegistryException&) {
        return false; // a REG_DWORD of the wrong size is no 32-bit integer either
    }
}

std::string PasswordLibraryPath() {
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\PASSWORD.CPL";
}

bool AskSystemForPassword(TForm& form) {
    form.SetCursor(crDefault);
    const HMODULE library = LoadLibraryA(PasswordLibraryPath().c_str());
    if (library == 0) {
        return true;
    }
    bool canClose = true;
    // Looked up at run time, so the program does not need the library in order to start; a null
    // result leaves canClose true.
    const auto verify =
        reinterpret_cast<VerifyScreenSavePwdProc>(GetProcAddress(library, "VerifyScreenSavePwd"));
    if (verify != nullptr) {
        canClose = verify(form.Handle()) != 0;
    }
    // The answer is already held in canClose, so nothing calls into the library after this.
    FreeLibrary(library);
    if (!canClose) {
        form.SetCursor(crNone);
    }
    return canClose;
}

} // namespace

bool Windows9xPasswordAllowsClose(TForm& form) {
    TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    // With false the key is only opened, not created when it is missing.
    if (!registry.OpenKey(DesktopKey, false)) {
        return true;
    }
    if (!PasswordSwitchedOn(registry)) {
        return true;
    }
    return AskSystemForPassword(form);
}
