#pragma once
// Names compared as the player compares them: exactly, or with ASCII case
// ignored (instance names before version 7, export names, commands).

#include <algorithm>
#include <cctype>
#include <string_view>

namespace swf {

inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

inline bool sameName(std::string_view a, std::string_view b, bool caseSensitive) {
    return caseSensitive ? a == b : equalsIgnoringCase(a, b);
}

} // namespace swf
