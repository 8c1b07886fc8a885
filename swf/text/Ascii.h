#pragma once
// The ASCII rules markup and style sheets are read with.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace swf::text {

inline bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

inline std::string asciiLower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace swf::text
