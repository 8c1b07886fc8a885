#pragma once

// The program's own version block. On Linux it lives in the ELF section
// kVersionSectionName of every program that links this library, where the
// file-version routines find it; on Windows the same values come from glimmerbox.rc.

#include <cstddef>
#include <cstdint>

namespace glimmer::resources {

inline constexpr const char* kVersionSectionName = ".glimmer_version";
inline constexpr const char* kFileVersion = "1.0.0.17";
inline constexpr std::uint16_t kLanguage = 0x0411;
inline constexpr std::uint16_t kCodePage = 0x03A4;

const std::uint8_t* VersionBlock();
std::size_t VersionBlockSize();

} // namespace glimmer::resources
