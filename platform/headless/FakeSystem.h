#pragma once

// Stand-ins for the Windows-only services, set up by tests: a registry, libraries
// with procedures by name, the platform id and the system folder.

#include "platform/Backend.h"

#include <map>
#include <string>
#include <vector>

namespace glimmer::headless {

class FakeSystem {
  public:
    // Registry. Key paths and value names compare without regard to case.
    void AddRegistryKey(HKEY root, const std::string& path);
    void SetRegistryValue(HKEY root, const std::string& path, const std::string& name,
                          RegistryValue value);
    void SetRegistryDword(HKEY root, const std::string& path, const std::string& name, DWORD value);
    void SetRegistryString(HKEY root, const std::string& path, const std::string& name,
                           const std::string& value);
    bool RegistryKeyExists(HKEY root, const std::string& path) const;
    bool CreateRegistryKey(HKEY root, const std::string& path);
    std::optional<RegistryValue> ReadRegistryValue(HKEY root, const std::string& path,
                                                   const std::string& name) const;

    // Libraries, found by full path without regard to case.
    void AddLibrary(const std::string& path, std::map<std::string, FARPROC> procedures);
    HMODULE LoadLibrary(const std::string& path);
    FARPROC ProcAddress(HMODULE module, const std::string& name) const;
    void FreeLibrary(HMODULE module);
    // Paths asked for, found or not, in order.
    const std::vector<std::string>& LibraryRequests() const { return libraryRequests_; }
    // Loads not yet freed.
    int LoadedLibraryCount() const { return loadedCount_; }

    // Version query: NT family (2) by default.
    void SetPlatformId(DWORD id) { platformId_ = id; }
    void SetVersionQueryFails(bool fails) { versionFails_ = fails; }
    bool VersionInfo(OSVERSIONINFOA& info) const;
    int VersionQueries() const { return versionQueries_; }

    void SetSystemDirectory(const std::string& folder) { systemDirectory_ = folder; }
    const std::string& SystemDirectory() const { return systemDirectory_; }

  private:
    struct Library {
        std::string path;
        std::map<std::string, FARPROC> procedures;
    };
    using KeyName = std::pair<HKEY, std::string>;

    std::map<KeyName, std::map<std::string, RegistryValue>> registry_;
    std::vector<Library> libraries_;
    std::vector<std::string> libraryRequests_;
    int loadedCount_ = 0;
    DWORD platformId_ = VER_PLATFORM_WIN32_NT;
    bool versionFails_ = false;
    mutable int versionQueries_ = 0;
    std::string systemDirectory_ = "C:\\WINDOWS\\system32";
};

} // namespace glimmer::headless
