#pragma once
// Limits both fuzz targets play movies with.

#include <cstdint>

namespace glimmer::fuzz {

// Far below the player's own limit: an endless loop is a legitimate script,
// and ordinary actions by the million only make inputs slow under the
// sanitizers without reaching anything new.
inline constexpr std::uint64_t kScriptActionBudget = 250'000;

} // namespace glimmer::fuzz
