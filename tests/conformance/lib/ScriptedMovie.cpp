/*
 * Decides whether a movie holds any action beyond simple timeline control, by scanning action
 * bytes without running them. The search goes from the root timeline and the movie's characters
 * down to frames, tags and action blocks, and stops at the first action that is not on the list in
 * isTimelineAction.
 */
#include "tests/conformance/lib/ScriptedMovie.h"

#include "swf/format/Parse.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <type_traits>
#include <variant>

namespace glimmer::conformance {

namespace {

// The actions of the first movie versions: the playhead, quality, sounds
// and addresses. A block of only these makes a movie timeline-only.
bool isTimelineAction(std::uint8_t code) {
    switch (code) {
    case 0x00: // End
    case 0x04: // NextFrame
    case 0x05: // PreviousFrame
    case 0x06: // Play
    case 0x07: // Stop
    case 0x08: // ToggleQuality
    case 0x09: // StopSounds
    case 0x81: // GotoFrame
    case 0x83: // GetURL
    case 0x8A: // WaitForFrame
    case 0x8B: // SetTarget
    case 0x8C: // GotoLabel
        return true;
    default:
        return false;
    }
}

// Codes from 0x80 up are followed by a 16-bit length, low byte first, and that many bytes of data.
// In 81 02 00 05 00 06 the scan reads 81, skips to the 06 and finds no script.
bool isScript(std::span<const std::uint8_t> actions) {
    std::size_t at = 0;
    while (at < actions.size()) {
        const std::uint8_t code = actions[at++];
        if (!isTimelineAction(code))
            return true;
        if (code >= 0x80) {
            if (at + 2 > actions.size())
                return false;
            // Skipping the data matters, since its bytes would otherwise be taken for action
            // codes.
            at += 2 + (actions[at] | (actions[at + 1] << 8));
        }
    }
    return false;
}

// Of the tag types, only frame actions, init actions and the clip handlers of a placement are
// searched; the rest count as free of scripts.
bool tagHasScripts(const swf::ControlTag& tag) {
    return std::visit(
        [](const auto& t) {
            using T = std::decay_t<decltype(t)>;
            if constexpr (std::is_same_v<T, swf::DoAction> || std::is_same_v<T, swf::DoInitAction>)
                return isScript(t.actions);
            else if constexpr (std::is_same_v<T, swf::PlaceObject>)
                return std::any_of(t.clipActions.begin(), t.clipActions.end(),
                                   [](const swf::ClipAction& c) { return isScript(c.actions); });
            else
                return false;
        },
        tag);
}

bool timelineHasScripts(const swf::Timeline& timeline) {
    return std::any_of(timeline.frames.begin(), timeline.frames.end(), [](const swf::Frame& f) {
        return std::any_of(f.tags.begin(), f.tags.end(), tagHasScripts);
    });
}

bool characterHasScripts(const swf::Character& character) {
    if (const auto* sprite = std::get_if<swf::Sprite>(&character))
        return timelineHasScripts(sprite->timeline);
    if (const auto* button = std::get_if<swf::Button>(&character))
        return std::any_of(button->actions.begin(), button->actions.end(),
                           [](const swf::ButtonAction& b) { return isScript(b.actions); });
    return false;
}

} // namespace

// Sprites are found as entries of the movie's characters, so no descent through placed instances
// is needed. Characters count even if they are never placed.
bool hasScripts(const swf::Movie& movie) {
    return timelineHasScripts(movie.timeline) ||
           std::any_of(movie.characters.begin(), movie.characters.end(),
                       [](const auto& entry) { return characterHasScripts(entry.second); });
}

bool movieHasScripts(const std::filesystem::path& movie) {
    const swf::ParseResult result = swf::loadMovieFile(movie);
    return result && hasScripts(*result.movie);
}

} // namespace glimmer::conformance
