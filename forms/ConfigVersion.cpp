// The module's file version in Ver_Label, read from the version block of the
// running program by the system's version routines.

#include "forms/Config.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The first language and code page of the block, as the query text spells them.
bool TranslationKey(const std::vector<char>& block, char (&key)[1024]) {
    LPVOID entry = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &entry, &length) ||
        length < sizeof(DWORD)) {
        return false;
    }
    DWORD translation = 0;
    std::memcpy(&translation, entry, sizeof translation);
    wsprintfA(key, "\\StringFileInfo\\%04X%04X\\%s", static_cast<unsigned>(translation & 0xFFFF),
              static_cast<unsigned>(translation >> 16), "FileVersion");
    return true;
}

} // namespace

// A module without a version block, or without its FileVersion, leaves the
// label as designed.
void TConfigForm::ShowVersion() {
    const std::string module = Application->ExeName();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(module.c_str(), &handle);
    if (size == 0) {
        return;
    }
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(module.c_str(), handle, size, block.data())) {
        return;
    }
    char key[1024];
    LPVOID value = nullptr;
    UINT length = 0;
    if (!TranslationKey(block, key) || !VerQueryValueA(block.data(), key, &value, &length)) {
        return;
    }
    const char* text = static_cast<const char*>(value);
    Ver_Label->SetCaption("Ver. " + std::string(text, strnlen(text, length)));
}
