#pragma once
// Text fields work on code points; scripts hand them UTF-8.

#include <string>
#include <string_view>

namespace swf::text {

// Bytes that are not UTF-8 stand for themselves (Latin-1), so nothing is lost.
std::u32string decodeUtf8(std::string_view bytes);
std::string encodeUtf8(std::u32string_view chars);
void appendUtf8(std::string& out, char32_t c);

} // namespace swf::text
