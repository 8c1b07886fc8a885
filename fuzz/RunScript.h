#pragma once
// What the script fuzz target does with each input, shared with the test that
// replays the inputs it once failed on: the first byte picks the movie's
// version (5..10), the rest is the one frame script of a small fixed movie
// with a named sprite to act on. Several frames run, so the script runs again
// as the root loops and whatever it left behind (functions, watchers,
// prototypes) is used once more.

#include "fuzz/FuzzLimits.h"
#include "swf/player/Player.h"
#include "swf/writer/MovieWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace glimmer::fuzz {

inline constexpr int kFirstScriptVersion = 5;
inline constexpr int kScriptVersions = 6;
inline constexpr int kScriptFrames = 5;

// The version byte and the action bytes in the layout the target reads.
inline std::vector<std::uint8_t> scriptInput(int version, std::span<const std::uint8_t> actions) {
    std::vector<std::uint8_t> input;
    input.reserve(actions.size() + 1);
    const int clamped =
        std::clamp(version, kFirstScriptVersion, kFirstScriptVersion + kScriptVersions - 1);
    input.push_back(static_cast<std::uint8_t>(clamped - kFirstScriptVersion));
    input.insert(input.end(), actions.begin(), actions.end());
    return input;
}

inline std::vector<std::uint8_t> scriptMovie(std::span<const std::uint8_t> input) {
    swf::MovieOptions options;
    options.version = static_cast<std::uint8_t>(kFirstScriptVersion +
                                                (input.empty() ? 0 : input[0] % kScriptVersions));
    options.fileAttributes = options.version >= 8;
    options.width = 64;
    options.height = 48;
    swf::MovieWriter movie(options);
    swf::TimelineWriter sprite;
    sprite.showFrame().showFrame();
    const std::uint16_t spriteId = movie.defineSprite(sprite);
    swf::PlaceObject place;
    place.depth = 1;
    place.characterId = spriteId;
    place.name = "clip";
    const auto script = input.subspan(input.empty() ? 0 : 1);
    const std::vector<std::uint8_t> actions(script.begin(), script.end());
    movie.place(place).doAction(actions).showFrame().showFrame();
    return movie.bytes();
}

inline void runScript(std::span<const std::uint8_t> input) {
    swf::Player player;
    player.setAutoStart(true);
    player.setLoop(true);
    player.setLogSink({}); // stopped scripts are expected here, not news
    player.setScriptActionBudget(kScriptActionBudget);
    player.setScriptMemoryBudget(kScriptMemoryBudget);
    if (!player.loadBytes(scriptMovie(input)))
        return;
    for (int i = 0; i < kScriptFrames; ++i)
        player.runFrame();
}

} // namespace glimmer::fuzz
