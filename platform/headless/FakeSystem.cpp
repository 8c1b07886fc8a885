/*
 * Keeps an in-memory registry, library list and version record that answer like the Windows
 * services. Registry paths and value names are normalised on both writing and reading, so the two
 * sides meet on the same map entry. A library's handle is computed from its position in the list,
 * and the lookup and free calls recompute it to find the library again. Loads, requests and
 * version queries are counted as they happen.
 */
#include "platform/headless/FakeSystem.h"

#include "platform/SysUtils.h"

#include <cstring>

namespace glimmer::headless {
namespace {

constexpr HMODULE kFirstModule = 0x70000000;

// Lower-cases the path and strips backslashes at both ends, so "\Software\Demo\" and
// "software\demo" name one key. Inner backslashes stay as they are.
std::string KeyPath(const std::string& path) {
    std::string key = AnsiLowerCase(path);
    while (!key.empty() && key.front() == '\\') {
        key.erase(0, 1);
    }
    while (!key.empty() && key.back() == '\\') {
        key.pop_back();
    }
    return key;
}

// The first library gets 0x70010000, the next 0x70020000. No handle is 0, which LoadLibrary
// returns for a miss. Handles stay valid only while entries keep their positions, so add libraries
// at the end.
HMODULE ModuleHandle(std::size_t index) {
    return kFirstModule + 0x10000 * (index + 1);
}

} // namespace

void FakeSystem::AddRegistryKey(HKEY root, const std::string& path) {
    // Indexing creates an empty key, or leaves an existing one with its values. Parent keys are
    // not created.
    registry_[KeyName{root, KeyPath(path)}];
}

void FakeSystem::SetRegistryValue(HKEY root, const std::string& path, const std::string& name,
                                  RegistryValue value) {
    registry_[KeyName{root, KeyPath(path)}][AnsiLowerCase(name)] = std::move(value);
}

void FakeSystem::SetRegistryDword(HKEY root, const std::string& path, const std::string& name,
                                  DWORD value) {
    RegistryValue stored{REG_DWORD, std::vector<BYTE>(sizeof value)};
    // The bytes are stored in the host's byte order.
    std::memcpy(stored.data.data(), &value, sizeof value);
    SetRegistryValue(root, path, name, std::move(stored));
}

void FakeSystem::SetRegistryString(HKEY root, const std::string& path, const std::string& name,
                                   const std::string& value) {
    RegistryValue stored{REG_SZ, std::vector<BYTE>(value.begin(), value.end())};
    // The terminating zero is part of the data: "abc" is stored as four bytes.
    stored.data.push_back(0);
    SetRegistryValue(root, path, name, std::move(stored));
}

bool FakeSystem::RegistryKeyExists(HKEY root, const std::string& path) const {
    return registry_.count(KeyName{root, KeyPath(path)}) != 0;
}

bool FakeSystem::CreateRegistryKey(HKEY root, const std::string& path) {
    AddRegistryKey(root, path);
    return true;
}

std::optional<RegistryValue> FakeSystem::ReadRegistryValue(HKEY root, const std::string& path,
                                                           const std::string& name) const {
    const auto key = registry_.find(KeyName{root, KeyPath(path)});
    if (key == registry_.end()) {
        // A missing key and a missing value give the same empty result.
        return std::nullopt;
    }
    const auto value = key->second.find(AnsiLowerCase(name));
    if (value == key->second.end()) {
        return std::nullopt;
    }
    return value->second;
}

void FakeSystem::AddLibrary(const std::string& path, std::map<std::string, FARPROC> procedures) {
    libraries_.push_back(Library{path, std::move(procedures)});
}

HMODULE FakeSystem::LoadLibrary(const std::string& path) {
    libraryRequests_.push_back(path);
    for (std::size_t i = 0; i < libraries_.size(); ++i) {
        if (AnsiLowerCase(libraries_[i].path) == AnsiLowerCase(path)) {
            // Loading a library twice gives the same handle but counts two loads, each needing its
            // own FreeLibrary.
            ++loadedCount_;
            return ModuleHandle(i);
        }
    }
    return 0;
}

FARPROC FakeSystem::ProcAddress(HMODULE module, const std::string& name) const {
    for (std::size_t i = 0; i < libraries_.size(); ++i) {
        if (ModuleHandle(i) != module) {
            continue;
        }
        // Procedure names match exactly, case included, unlike library paths.
        const auto found = libraries_[i].procedures.find(name);
        return found == libraries_[i].procedures.end() ? nullptr : found->second;
    }
    return nullptr;
}

void FakeSystem::FreeLibrary(HMODULE module) {
    for (std::size_t i = 0; i < libraries_.size(); ++i) {
        if (ModuleHandle(i) == module) {
            --loadedCount_;
            return;
        }
    }
}

bool FakeSystem::VersionInfo(OSVERSIONINFOA& info) const {
    // Counted before the failure check, so failed queries show up too; a failed query leaves the
    // record untouched.
    ++versionQueries_;
    if (versionFails_) {
        return false;
    }
    const bool nt = platformId_ == VER_PLATFORM_WIN32_NT;
    info.dwMajorVersion = nt ? 5 : 4;
    info.dwMinorVersion = nt ? 1 : 10;
    info.dwBuildNumber = nt ? 2600 : 2222;
    info.dwPlatformId = platformId_;
    info.szCSDVersion[0] = '\0';
    return true;
}

} // namespace glimmer::headless
