#pragma once

#include <string>

// The system's password change for screen savers ("/a"): PwdChangePasswordA
// of MPR.DLL in the system folder, owned by the window the text names (0
// when it names none). Nothing happens when the library or the function is
// missing, as on every system but the Windows 9x family.
void ChangeScreenSaverPassword(const std::string& ownerWindowNumber);
