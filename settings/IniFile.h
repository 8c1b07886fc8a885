#pragma once

#include "settings/IniDocument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An INI file read and written by the private-profile rules, without any
// system service. Constructing it only records the path. Reads see the file
// as it was at the first read, plus this object's own writes. Writes are
// collected and reach the disk together in UpdateFile, which replaces the
// file in one step: a failed save changes nothing.
class TIniFile {
  public:
    explicit TIniFile(std::string fileName);

    const std::string& FileName() const { return Path; }

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback);
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback);
    bool ReadBool(std::string_view section, std::string_view key, bool fallback);

    // The value is written as it is, unquoted. A line break cannot be held
    // by a value line and raises EIniFileException.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // Writes the collected values into the file, keeping every other line.
    // Raises EIniFileException naming the file when it cannot be written;
    // the file is then left as it was.
    void UpdateFile();

  private:
    struct TPendingWrite {
        std::string Section;
        std::string Key;
        std::string Value;
    };

    TIniDocument& Loaded();
    [[noreturn]] void FailWrite(std::string_view reason) const;

    std::string Path;
    std::optional<TIniDocument> Document;
    std::vector<TPendingWrite> Pending;
};
