#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How the text after "=" in a settings file line becomes a value. These are
// the private-profile reading rules the settings file has always been read by.

// Longest string value a read returns; longer values are cut.
inline constexpr std::size_t MaxIniStringLength = 2047;

// The string value: blanks around it dropped, one pair of enclosing double
// quotes removed, cut to MaxIniStringLength characters.
std::string IniStringValue(std::string_view rawValue);

// The integer value: "0x"/"0X" hex when longer than two characters, else an
// optional sign followed by decimal digits or by "$" and hex digits. Nothing
// when the text is not such a number or a decimal number leaves the signed
// 32-bit range.
std::optional<std::int32_t> ParseIniInteger(std::string_view value);

std::int32_t IniIntegerOr(std::string_view value, std::int32_t fallback);

// Any non-zero integer is true; text that is not a number gives the fallback.
bool IniBoolOr(std::string_view value, bool fallback);
