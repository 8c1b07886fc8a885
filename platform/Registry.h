#pragma once

// TRegistry: read access to one key of the registry (on Linux the backend's stand-in).

#include "platform/WinTypes.h"

#include <string>

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

class TRegistry {
  public:
    TRegistry() = default;
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey() const { return root_; }
    void SetRootKey(HKEY root) { root_ = root; }
    // Opens `name` below the root; with `create` a missing key is created.
    bool OpenKey(const std::string& name, bool create);
    void CloseKey();
    const std::string& CurrentPath() const { return path_; }

    bool ValueExists(const std::string& name) const;
    TRegDataType GetDataType(const std::string& name) const;
    // Raises ERegistryException when the value is missing or not a REG_DWORD.
    int ReadInteger(const std::string& name) const;
    // Raises ERegistryException when the value is missing or not a string.
    std::string ReadString(const std::string& name) const;

  private:
    HKEY root_ = HKEY_CURRENT_USER;
    std::string path_;
    bool open_ = false;
};
