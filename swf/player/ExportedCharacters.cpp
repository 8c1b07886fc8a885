/*
 * Resolves a name to a character in two passes: the exports of the chosen movie, then, for the
 * main movie alone, its imports, matched by id in ctx.imports.
 */
#include "swf/player/ExportedCharacters.h"

#include "swf/player/NameMatch.h"

#include <algorithm>

namespace swf {

namespace {

bool reached(RunContext& ctx, const std::string& exported, int rootFrame) {
    // Kept as a maximum so that going back loses no export: with 10 stored, a lookup at frame 3
    // still finds one listed for frame 8.
    int& furthest = ctx.settings.furthestRootFrame;
    furthest = std::max(furthest, rootFrame);
    const auto it = ctx.movie.exportFrames.find(exported);
    return it == ctx.movie.exportFrames.end() || it->second <= furthest;
}

} // namespace

std::optional<ExportedCharacter> findExport(RunContext& ctx, const Movie* dictionary,
                                            std::string_view name, int rootFrame) {
    const Movie& movie = dictionary ? *dictionary : ctx.movie;
    for (const auto& [exported, id] : movie.exports)
        if (equalsIgnoringCase(exported, name) && (dictionary || reached(ctx, exported, rootFrame)))
            if (const Character* character = movie.find(id))
                return ExportedCharacter{character, id, dictionary};
    if (dictionary)
        return std::nullopt;
    // An import with no entry in ctx.imports is passed over, so a later one of the same name can
    // still match.
    for (const ImportedAsset& asset : movie.imports) {
        if (!equalsIgnoringCase(asset.name, name))
            continue;
        if (const auto it = ctx.imports.find(asset.id); it != ctx.imports.end())
            return ExportedCharacter{it->second.character, asset.id, it->second.movie};
    }
    return std::nullopt;
}

} // namespace swf
