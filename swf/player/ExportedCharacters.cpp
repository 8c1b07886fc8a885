#include "swf/player/ExportedCharacters.h"

#include <algorithm>
#include <cctype>

namespace swf {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool reached(RunContext& ctx, const std::string& exported, int rootFrame) {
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
        if (sameName(exported, name) && (dictionary || reached(ctx, exported, rootFrame)))
            if (const Character* character = movie.find(id))
                return ExportedCharacter{character, id, dictionary};
    if (dictionary)
        return std::nullopt;
    for (const ImportedAsset& asset : movie.imports) {
        if (!sameName(asset.name, name))
            continue;
        if (const auto it = ctx.imports.find(asset.id); it != ctx.imports.end())
            return ExportedCharacter{it->second.character, asset.id, it->second.movie};
    }
    return std::nullopt;
}

} // namespace swf
