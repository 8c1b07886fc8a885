/*
 * Reads glyph fonts in two layouts, plus the record that later supplies a name, style and
 * character codes to a font already read. Both layouts begin with a table of offsets counted from
 * the table's own start, and readGlyphs cuts the outlines out of it. The second layout also
 * carries its codes and optional metrics behind the glyphs.
 */
#include "swf/format/Records.h"
#include "swf/format/ShapeRecords.h"
#include "swf/format/TagReaders.h"

namespace swf {

namespace {

// Reads the glyph between two offsets of the table; a glyph whose offsets
// fall outside the data is left empty.
Shape readGlyphAt(std::span<const std::uint8_t> table, std::size_t begin, std::size_t end) {
    if (begin >= end || end > table.size()) {
        return {};
    }
    Reader glyph(table.subspan(begin, end - begin));
    return readGlyphShape(glyph);
}

std::vector<Shape> readGlyphs(std::span<const std::uint8_t> table,
                              const std::vector<std::size_t>& offsets, std::size_t glyphsEnd) {
    std::vector<Shape> glyphs;
    glyphs.reserve(offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // A glyph ends where the next one begins, and the last at glyphsEnd: offsets 4 and 20 with
        // an end of 50 give 4 to 20 and 20 to 50. Equal or descending offsets give an empty glyph.
        const std::size_t end = i + 1 < offsets.size() ? offsets[i + 1] : glyphsEnd;
        glyphs.push_back(readGlyphAt(table, offsets[i], end));
    }
    return glyphs;
}

// These bit positions differ from those in readDefineFont2, so the two decodings cannot be shared.
void readStyleFlags(std::uint8_t flags, Font& font) {
    font.smallText = (flags & 0x20) != 0;
    font.shiftJis = (flags & 0x10) != 0;
    font.ansi = (flags & 0x08) != 0;
    font.italic = (flags & 0x04) != 0;
    font.bold = (flags & 0x02) != 0;
    font.wideCodes = (flags & 0x01) != 0;
}

// Needs wideCodes to be set beforehand, since it decides the width of the kerning codes. Advances,
// bounds and kerning pairs are stored as three consecutive tables.
void readLayout(Reader& r, Font& font, std::size_t glyphCount) {
    font.hasLayout = true;
    font.ascent = r.s16();
    font.descent = r.s16();
    font.leading = r.s16();
    for (std::size_t i = 0; i < glyphCount; ++i) {
        font.advances.push_back(r.s16());
    }
    for (std::size_t i = 0; i < glyphCount; ++i) {
        font.glyphBounds.push_back(readRect(r));
    }
    const unsigned kerningCount = r.u16();
    for (unsigned i = 0; i < kerningCount; ++i) {
        KerningPair pair;
        pair.left = font.wideCodes ? r.u16() : r.u8();
        pair.right = font.wideCodes ? r.u16() : r.u8();
        pair.adjustment = r.s16();
        font.kerning.push_back(pair);
    }
}

} // namespace

Font readDefineFont(Reader& r) {
    Font font;
    const auto table = r.rest();
    if (table.size() < 2) {
        return font;
    }
    Reader offsets(table);
    // No count is stored. The first glyph begins right after the table of 16-bit offsets, so its
    // offset gives the table's length: 6 means 3 glyphs.
    const std::size_t glyphCount = offsets.u16() / 2u;
    std::vector<std::size_t> starts;
    starts.push_back(glyphCount * 2);
    for (std::size_t i = 1; i < glyphCount; ++i) {
        starts.push_back(offsets.u16());
    }
    if (glyphCount == 0) {
        // Without this the 0 pushed above would be read as one glyph covering the whole table.
        starts.clear();
    }
    font.glyphs = readGlyphs(table, starts, table.size());
    return font;
}

Font readDefineFont2(Reader& r, int fontVersion) {
    Font font;
    font.unitsPerEm = fontVersion >= 3 ? 20480.0 : 1024.0;
    const std::uint8_t flags = r.u8();
    font.hasLayout = (flags & 0x80) != 0;
    font.shiftJis = (flags & 0x40) != 0;
    font.smallText = (flags & 0x20) != 0;
    font.ansi = (flags & 0x10) != 0;
    const bool wideOffsets = (flags & 0x08) != 0;
    font.wideCodes = (flags & 0x04) != 0;
    font.italic = (flags & 0x02) != 0;
    font.bold = (flags & 0x01) != 0;
    font.languageCode = r.u8();
    const auto nameBytes = r.bytes(r.u8());
    font.name.assign(nameBytes.begin(), nameBytes.end());
    while (!font.name.empty() && font.name.back() == '\0') {
        font.name.pop_back();
    }
    const std::size_t glyphCount = r.u16();
    // Device fonts carry no glyphs and often stop right here.
    if (glyphCount == 0 && r.remaining() < (wideOffsets ? 4u : 2u)) {
        // The flag byte may have announced a layout, but none has been read.
        font.hasLayout = false;
        return font;
    }

    // Offsets count from the start of the offset table.
    const auto table = r.rest();
    Reader t(table);
    std::vector<std::size_t> offsets;
    // The count is capped by the bytes at hand, so a large count in a short tag reserves little.
    offsets.reserve(std::min(glyphCount, table.size()));
    for (std::size_t i = 0; i < glyphCount; ++i) {
        offsets.push_back(wideOffsets ? t.u32() : t.u16());
    }
    // This offset follows the glyph offsets and also serves as the end of the last glyph.
    const std::size_t codeTableOffset = wideOffsets ? t.u32() : t.u16();
    // Keeps the subspan below within the table.
    if (codeTableOffset > table.size()) {
        throw ReadError("font code table lies outside the tag");
    }
    font.glyphs = readGlyphs(table, offsets, codeTableOffset);

    Reader rest(table.subspan(codeTableOffset));
    for (std::size_t i = 0; i < glyphCount; ++i) {
        font.codes.push_back(font.wideCodes ? rest.u16() : rest.u8());
    }
    const bool hasLayout = font.hasLayout;
    // Cleared so that the flag is set again by readLayout, once the layout is really being read.
    font.hasLayout = false;
    if (hasLayout) {
        readLayout(rest, font, glyphCount);
    }
    return font;
}

void readDefineFontInfo(Reader& r, Font& font, int infoVersion) {
    const auto nameBytes = r.bytes(r.u8());
    font.name.assign(nameBytes.begin(), nameBytes.end());
    // Must come before the codes, because it sets wideCodes.
    readStyleFlags(r.u8(), font);
    if (infoVersion >= 2) {
        font.languageCode = r.u8();
    }
    font.codes.clear();
    // The number of codes comes from the glyphs already in the font. Data that ends early leaves
    // fewer codes than glyphs.
    for (std::size_t i = 0; i < font.glyphs.size() && !r.atEnd(); ++i) {
        font.codes.push_back(font.wideCodes ? r.u16() : r.u8());
    }
}

} // namespace swf
