#pragma once
// Static text: runs of glyphs from embedded fonts.

#include "swf/format/Geometry.h"

#include <cstdint>
#include <vector>

namespace swf {

struct GlyphEntry {
    std::uint32_t index = 0;  // into the font's glyph table
    std::int32_t advance = 0; // twips to the next glyph's origin
    friend bool operator==(const GlyphEntry&, const GlyphEntry&) = default;
};

// One text record with its state resolved: every run carries the font,
// colour, origin and height in force, even when the file left them implied.
struct GlyphRun {
    std::uint16_t fontId = 0;
    Rgba color;
    Twips x = 0; // origin of the first glyph, on the baseline
    Twips y = 0;
    Twips height = 0; // em size in twips
    std::vector<GlyphEntry> glyphs;
    friend bool operator==(const GlyphRun&, const GlyphRun&) = default;
};

struct Text {
    Rect bounds;
    Matrix matrix;
    std::vector<GlyphRun> runs;
};

} // namespace swf
