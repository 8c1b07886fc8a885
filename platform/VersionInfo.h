#pragma once

// The module version block: reading it from a module file and querying its values.

#include "platform/WinTypes.h"

// Size of the version block of the module file at `path`, 0 when it has none.
DWORD GetFileVersionInfoSizeA(LPCSTR path, LPDWORD handle);
// Copies the block into `data`; `length` must be at least the size reported above.
BOOL GetFileVersionInfoA(LPCSTR path, DWORD handle, DWORD length, LPVOID data);
// Looks up "\\", "\\VarFileInfo\\Translation" or "\\StringFileInfo\\<lang><cp>\\<name>".
// `buffer` points into `block`; `length` is in bytes for binary values and in
// characters (terminator included) for strings.
BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, PUINT length);
