/*
 * Lists a folder once, keeps the names whose ending matches, and sorts them at the end, because
 * directory_iterator gives entries in no specified order. Both the match and the sort fold only
 * the letters a to z, so the result does not depend on the locale.
 */
#include "forms/ViewFolderSearch.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EndsInIgnoringCase(const std::string& name, const std::string& suffix) {
    // Without this check the subtraction below would step before the start of a shorter name.
    if (name.size() < suffix.size()) {
        return false;
    }
    return std::equal(suffix.begin(), suffix.end(),
                      name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return UpperAscii(a) == UpperAscii(b); });
}

// NTFS keeps names ordered by their upper-case form; names that differ only
// in case (possible here, not there) keep a fixed order by their bytes.
bool SearchOrder(const std::string& a, const std::string& b) {
    const auto upperLess = [](char x, char y) {
        // Plain char may be signed; as unsigned values, bytes from 0x80 up sort after the ASCII
        // letters instead of before them.
        return static_cast<unsigned char>(UpperAscii(x)) <
               static_cast<unsigned char>(UpperAscii(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), upperLess)) {
        return true;
    }
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), upperLess)) {
        return false;
    }
    // "a.swf" and "A.swf" tie in both tests above; their bytes then put "A.swf" first (0x41 before
    // 0x61).
    return a < b;
}

} // namespace

std::vector<std::string> FindEntriesEndingIn(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path where =
        folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
    std::filesystem::directory_iterator entries(where, error);
    // An error on opening or on a later step ends the loop; names gathered before a later error
    // are still returned.
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().string();
        if (EndsInIgnoringCase(name, suffix)) {
            names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end(), SearchOrder);
    return names;
}
