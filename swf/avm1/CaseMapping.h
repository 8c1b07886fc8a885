#pragma once
// Upper and lower case of single characters, as String.toUpperCase and
// case-insensitive sorting see them: one character maps to one character
// (no "ß" to "SS"), over the Latin, Greek, Cyrillic and Armenian letters and
// the full-width Latin forms. Other characters stay as they are.

#include <cstdint>
#include <string>
#include <string_view>

namespace swf::avm1 {

std::uint32_t toLowerChar(std::uint32_t code);
std::uint32_t toUpperChar(std::uint32_t code);

// The whole string mapped character by character (bytes before version 6).
std::string toLowerText(std::string_view s, int swfVersion);
std::string toUpperText(std::string_view s, int swfVersion);

} // namespace swf::avm1
