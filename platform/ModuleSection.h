#pragma once

// Reads one named section out of an ELF module file (32- or 64-bit, little-endian).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

// The section's bytes, or nothing when the file is not such a module or lacks it.
// Every offset and length in the file is checked before it is used.
std::optional<std::vector<std::uint8_t>> ReadModuleSection(const std::string& path,
                                                           const std::string& sectionName);

} // namespace glimmer
