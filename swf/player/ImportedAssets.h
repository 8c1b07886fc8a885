#pragma once
// The characters a movie borrows from others (ImportAssets): their movies
// are read from the importing movie's own folder tree, never elsewhere.

#include "swf/player/RunContext.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace swf {

struct Movie;

struct ImportedAssets {
    std::vector<std::shared_ptr<const Movie>> movies; // keep the lent characters alive
    std::map<std::uint16_t, ImportedCharacter> characters;
    std::vector<std::string> problems; // one line per import that could not be had
};

// A companion file name the player may open below `folder`: relative, with
// no ".." step and no URL scheme.
bool isCompanionPath(std::string_view url);

ImportedAssets resolveImports(const Movie& movie, const std::filesystem::path& folder);

} // namespace swf
