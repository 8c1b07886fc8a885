#pragma once
// Limits both fuzz targets play movies with.

#include <cstddef>
#include <cstdint>

namespace glimmer::fuzz {

// Far below the player's own limit: an endless loop is a legitimate script,
// and ordinary actions by the million only make inputs slow under the
// sanitizers without reaching anything new.
inline constexpr std::uint64_t kScriptActionBudget = 250'000;
// Likewise for memory: the player's own limit per frame, over the frames an
// input plays, could reach the fuzzer's memory limit, which is meant for
// leaks and unbounded growth, not for what a frame is allowed.
inline constexpr std::size_t kScriptMemoryBudget = 64u << 20;

} // namespace glimmer::fuzz
