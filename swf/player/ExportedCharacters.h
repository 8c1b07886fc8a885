#pragma once
// Characters by the names movies export them under (ExportAssets), or import
// them by (ImportAssets): what attachMovie and registered classes name.

#include "swf/player/RunContext.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace swf {

struct ExportedCharacter {
    const Character* character = nullptr;
    std::uint16_t id = 0;
    const Movie* dictionary = nullptr; // null: the main movie
};

// Looks in `dictionary`'s exports (the main movie's when null), then among the
// characters the main movie imported. Names ignore case. The main movie's
// own exports count once the root has reached the frame that names them.
std::optional<ExportedCharacter> findExport(RunContext& ctx, const Movie* dictionary,
                                            std::string_view name, int rootFrame);

} // namespace swf
