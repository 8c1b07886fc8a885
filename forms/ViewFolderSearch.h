#pragma once

#include <string>
#include <vector>

// The directory search the viewer builds its playlist from: the names in
// `folder` (the current folder when empty) that end in `suffix` without regard
// to case, folders and hidden entries included, in the order the Windows search
// gives them: by name, without regard to case. An unreadable or missing folder
// gives no names.
std::vector<std::string> FindEntriesEndingIn(const std::string& folder, const std::string& suffix);
