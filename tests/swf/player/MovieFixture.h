/*
 * Builds small movies from the inside out: placements, removals and action bytes become the tags
 * of a frame, frames become a timeline, and the timeline goes into a shared Movie. Positions are
 * in twips, 20 to a pixel. The action helpers return bare records that concat() can join; the list
 * gets its end byte once, in actions(). Sprites are added after the movie exists, under ids from 3
 * up, since movie() takes 1 and 2.
 */
#pragma once
// Movies built in code for the runtime tests: just the timelines and
// dictionary entries a test needs.

#include "swf/format/Movie.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace swf::test {

inline PlaceObject placeNew(std::uint16_t depth, std::uint16_t id, double x = 0,
                            std::string name = {}) {
    PlaceObject p;
    p.depth = depth;
    p.characterId = id;
    p.matrix = Matrix::translate(x, 0);
    // An empty name leaves the field as PlaceObject made it, so the placement carries no instance
    // name.
    if (!name.empty())
        p.name = name;
    return p;
}

inline PlaceObject moveTo(std::uint16_t depth, double x) {
    PlaceObject p;
    p.depth = depth;
    // Marks a change to what already stands at this depth; without a character id, that character
    // stays.
    p.move = true;
    p.matrix = Matrix::translate(x, 0);
    return p;
}

inline RemoveObject removeAt(std::uint16_t depth) {
    return RemoveObject{depth, std::nullopt};
}

inline DoAction actions(std::vector<std::uint8_t> bytes) {
    bytes.push_back(0);
    return DoAction{std::move(bytes)};
}

// Action bytes.
inline const std::vector<std::uint8_t> kStop{0x07};
inline const std::vector<std::uint8_t> kPlay{0x06};
inline std::vector<std::uint8_t> gotoFrame(std::uint16_t frame) {
    // The payload length, 2, and then the frame index, both low byte first: frame 258 gives 0x81,
    // 2, 0, 2, 1.
    return {0x81, 2, 0, static_cast<std::uint8_t>(frame), static_cast<std::uint8_t>(frame >> 8)};
}
// Appends byte by byte: vector::insert of short runs trips a false
// array-bounds warning in some compilers.
inline void append(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& bytes) {
    for (const std::uint8_t b : bytes)
        to.push_back(b);
}
inline std::vector<std::uint8_t> withString(std::uint8_t code, const std::string& text) {
    // The length counts the closing 0, so "again" gives 6. Its high byte is fixed at 0, which
    // leaves room for 254 bytes of text.
    std::vector<std::uint8_t> bytes{code, static_cast<std::uint8_t>(text.size() + 1), 0};
    for (const char c : text)
        bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.push_back(0);
    return bytes;
}
inline std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> all;
    for (const auto& part : parts)
        append(all, part);
    return all;
}

inline Frame frame(std::initializer_list<ControlTag> tags, std::vector<std::string> labels = {}) {
    return Frame{tags, std::move(labels)};
}

inline Timeline timeline(std::vector<Frame> frames) {
    Timeline t;
    // Read before the move below, which empties `frames`.
    t.headerFrameCount = static_cast<std::uint16_t>(frames.size());
    t.frames = std::move(frames);
    t.hasEndTag = true;
    return t;
}

// A movie of `frames` at 10 fps, 100 x 100 px, with a shape as character 1.
inline std::shared_ptr<Movie> movie(std::vector<Frame> frames) {
    auto m = std::make_shared<Movie>();
    m->header.version = 8;
    m->header.stage = Rect{0, 2000, 0, 2000};
    // Fixed point with eight fraction bits: 10 << 8 is 2560, read as 10.0.
    m->header.frameRate = 10 << 8;
    m->timeline = timeline(std::move(frames));
    m->header.frameCount = m->timeline.headerFrameCount;
    m->characters.emplace(1, Shape{});
    m->characters.emplace(2, Shape{});
    return m;
}

inline void addSprite(Movie& m, std::uint16_t id, std::vector<Frame> frames) {
    // An entry already under `id` would stay as it is, so the id has to be a free one.
    m.characters.emplace(id, Sprite{timeline(std::move(frames))});
}

} // namespace swf::test
