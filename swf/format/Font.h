#pragma once
// An embedded font: glyph outlines, their character codes and layout.

#include "swf/format/Shape.h"

#include <cstdint>
#include <string>
#include <vector>

namespace swf {

struct KerningPair {
    std::uint16_t left = 0;
    std::uint16_t right = 0;
    std::int16_t adjustment = 0; // em units
};

struct Font {
    std::string name;
    // Glyph outlines in em units, `unitsPerEm` to the em (1024, or 20480 for
    // DefineFont3). A glyph has no style tables: fill index 1 on its edges
    // means "the text colour".
    double unitsPerEm = 1024.0;
    std::vector<Shape> glyphs;
    // Character code of each glyph (UCS-2 for wide fonts, else the font's
    // 8-bit encoding). Empty until a code table has been read.
    std::vector<std::uint16_t> codes;
    bool bold = false;
    bool italic = false;
    bool smallText = false;
    bool shiftJis = false;
    bool ansi = false;
    bool wideCodes = false;
    std::uint8_t languageCode = 0;
    // Layout (DefineFont2/3 with the layout flag), all in em units.
    bool hasLayout = false;
    std::int16_t ascent = 0;
    std::int16_t descent = 0;
    std::int16_t leading = 0;
    std::vector<std::int16_t> advances;
    std::vector<Rect> glyphBounds;
    std::vector<KerningPair> kerning;
};

} // namespace swf
