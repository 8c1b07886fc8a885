#pragma once

// Reading a file that must be an ordinary file of bounded size: a FIFO, a
// device or a link to one is never opened for a blocking read, and a file
// larger than the limit is not read into memory.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

struct TRegularFileRead {
    // The whole contents; nothing when the file is missing or refused.
    std::optional<std::string> Text;
    // Why an existing entry was not read (empty when missing or read).
    std::string Refusal;
};

// A settings file is a few hundred bytes; this leaves room for any hand-made one.
inline constexpr std::size_t SettingsFileSizeLimit = std::size_t{4} << 20;

TRegularFileRead ReadRegularFile(const std::filesystem::path& path, std::size_t sizeLimit);
