/*
 * Checks the file names of a movie's imports, reads the named movies and looks up the borrowed
 * characters by export name. A failed import becomes a line in `problems` and the loop goes on, so
 * the rest can still resolve.
 */
#include "swf/player/ImportedAssets.h"

#include "swf/format/Movie.h"
#include "swf/format/Parse.h"

namespace swf {

bool isCompanionPath(std::string_view url) {
    if (url.empty() || url.front() == '/' || url.front() == '\\')
        return false;
    if (url.find(':') != std::string_view::npos) // schemes and drive letters
        return false;
    std::size_t start = 0;
    while (start <= url.size()) {
        const std::size_t end = url.find_first_of("/\\", start);
        const std::string_view step =
            url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Whole steps are compared: "a/../b.swf" is refused, "a..b.swf" is not.
        if (step == "..")
            return false;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return true;
}

ImportedAssets resolveImports(const Movie& movie, const std::filesystem::path& folder) {
    ImportedAssets assets;
    std::map<std::string, std::shared_ptr<const Movie>> loaded;
    for (const ImportedAsset& import : movie.imports) {
        if (!isCompanionPath(import.url)) {
            assets.problems.push_back(import.url + ": not a file beside the movie; not imported");
            continue;
        }
        // One successful load per URL serves its later imports. A failed load leaves this entry
        // null, so the next import of that URL tries again.
        auto& source = loaded[import.url];
        if (!source) {
            ParseResult result = loadMovieFile(folder / import.url);
            if (!result) {
                assets.problems.push_back(import.url + ": " + result.error);
                continue;
            }
            source = std::move(result.movie);
            assets.movies.push_back(source);
        }
        const auto exported = source->exports.find(import.name);
        const Character* character =
            exported == source->exports.end() ? nullptr : source->find(exported->second);
        if (!character) {
            assets.problems.push_back(import.url + ": exports no '" + import.name + "'");
            continue;
        }
        // Raw pointers into `source`: they hold as long as assets.movies does. A repeated id
        // replaces the earlier entry.
        assets.characters[import.id] = ImportedCharacter{source.get(), character};
    }
    return assets;
}

} // namespace swf
