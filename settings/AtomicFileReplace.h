#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Reads a whole file; nothing when it cannot be opened (missing, a folder,
// unreadable) or is no regular file of at most SettingsFileSizeLimit bytes.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Replaces the file's contents with the text so that readers, and the file
// after a crash, see either the old contents or the new ones, never a mix:
// the text goes to a temporary file in the same folder, reaches the disk, and
// is renamed over the old file. A missing folder is created. An existing file
// that may not be written, or any failure on the way, throws
// std::filesystem::filesystem_error and leaves the old file and no temporary
// file behind.
void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view text);
