#pragma once
// Character-level string work. From file version 6 strings are UTF-8 and
// count in characters; before, they are bytes of the system code page.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace swf::avm1 {

// Code points of `s` (bytes as they are before version 6, or when not UTF-8).
std::vector<std::uint32_t> decodeChars(std::string_view s, int swfVersion);
std::string encodeChars(const std::vector<std::uint32_t>& chars, std::size_t begin, std::size_t end,
                        int swfVersion);
std::size_t utf8Length(std::string_view s, int swfVersion);
// StringExtract: `count` characters from 1-based `index`.
std::string substringOneBased(std::string_view s, double index, double count, int swfVersion);
std::uint32_t firstCharCode(std::string_view s, int swfVersion);
std::string charFromCode(std::uint32_t code, int swfVersion);
void appendUtf8(std::string& out, std::uint32_t code);

// 0..15 for a hexadecimal digit, -1 for anything else.
int hexDigit(char c);
// %XX escapes as bytes (a '%' without two hex digits stays as it is); with
// `plusIsSpace`, '+' is a space, as in form-encoded variables.
std::string percentDecode(std::string_view text, bool plusIsSpace);

} // namespace swf::avm1
