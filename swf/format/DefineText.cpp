/*
 * Reads static text as runs of positioned glyphs, and editable text fields as a set of flags
 * followed by optional values. Static text records state just what changes, so a TextState is
 * carried from record to record and copied into each run. Neither format names the fields that are
 * present, so the order of the reads is what keeps the data in step.
 */
#include "swf/format/Records.h"
#include "swf/format/TagReaders.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace swf {

namespace {

// Lives for one whole text definition; a value stays in force until a later record replaces it.
struct TextState {
    std::uint16_t fontId = 0;
    Rgba color;
    Twips x = 0;
    Twips y = 0;
    Twips height = 0;
};

// The pen moves on by each advance; hostile advances saturate instead of
// overflowing.
Twips advancePen(Twips x, std::int32_t advance) {
    const std::int64_t moved = std::int64_t{x} + advance;
    return static_cast<Twips>(std::clamp<std::int64_t>(moved, std::numeric_limits<Twips>::min(),
                                                       std::numeric_limits<Twips>::max()));
}

// One record; returns false at the end marker.
bool readTextRecord(Reader& r, int textVersion, unsigned glyphBits, unsigned advanceBits,
                    TextState& state, Text& text) {
    const std::uint8_t flags = r.u8();
    if (flags == 0) {
        return false;
    }
    if ((flags & 0x08) != 0) {
        state.fontId = r.u16();
    }
    if ((flags & 0x04) != 0) {
        state.color = textVersion >= 2 ? readRgba(r) : readRgb(r);
    }
    // The stored order is not that of the bits: x precedes y, and the height comes after both
    // although it shares the font's flag.
    if ((flags & 0x01) != 0) {
        state.x = r.s16();
    }
    if ((flags & 0x02) != 0) {
        state.y = r.s16();
    }
    if ((flags & 0x08) != 0) {
        state.height = r.u16();
    }
    GlyphRun run;
    run.fontId = state.fontId;
    run.color = state.color;
    // Taken before the glyphs move the pen. A run at 100 with advances 50 and 60 keeps x = 100,
    // and a following record without its own x starts at 210.
    run.x = state.x;
    run.y = state.y;
    run.height = state.height;
    // A count of 0 still adds a run, with no glyphs in it.
    const unsigned count = r.u8();
    for (unsigned i = 0; i < count; ++i) {
        GlyphEntry g;
        g.index = r.ub(glyphBits);
        g.advance = r.sb(advanceBits);
        state.x = advancePen(state.x, g.advance);
        run.glyphs.push_back(g);
    }
    // Glyph entries are packed in bits, while the next record starts on a whole byte.
    r.align();
    text.runs.push_back(std::move(run));
    return true;
}

} // namespace

Text readDefineText(Reader& r, int textVersion) {
    Text text;
    text.bounds = readRect(r);
    text.matrix = readMatrix(r);
    // Both widths are stored once and apply to the glyph entries of all records.
    const unsigned glyphBits = r.u8();
    const unsigned advanceBits = r.u8();
    TextState state;
    while (readTextRecord(r, textVersion, glyphBits, advanceBits, state, text)) {
    }
    return text;
}

EditText readDefineEditText(Reader& r) {
    EditText e;
    e.bounds = readRect(r);
    // Both flag bytes are read before any optional field, because bits from each decide which
    // fields follow.
    const std::uint8_t flags1 = r.u8();
    const std::uint8_t flags2 = r.u8();
    const bool hasText = (flags1 & 0x80) != 0;
    e.wordWrap = (flags1 & 0x40) != 0;
    e.multiline = (flags1 & 0x20) != 0;
    e.password = (flags1 & 0x10) != 0;
    e.readOnly = (flags1 & 0x08) != 0;
    const bool hasColor = (flags1 & 0x04) != 0;
    const bool hasMaxLength = (flags1 & 0x02) != 0;
    const bool hasFont = (flags1 & 0x01) != 0;
    const bool hasFontClass = (flags2 & 0x80) != 0;
    e.autoSize = (flags2 & 0x40) != 0;
    const bool hasLayout = (flags2 & 0x20) != 0;
    e.noSelect = (flags2 & 0x10) != 0;
    e.border = (flags2 & 0x08) != 0;
    e.wasStatic = (flags2 & 0x04) != 0;
    e.html = (flags2 & 0x02) != 0;
    e.useOutlines = (flags2 & 0x01) != 0;
    if (hasFont) {
        e.fontId = r.u16();
    }
    if (hasFontClass) {
        e.fontClass = r.string();
    }
    // One height serves either kind of font reference, and is absent when there is neither.
    if (hasFont || hasFontClass) {
        e.fontHeight = r.u16();
    }
    if (hasColor) {
        e.color = readRgba(r);
    }
    if (hasMaxLength) {
        e.maxLength = r.u16();
    }
    if (hasLayout) {
        const std::uint8_t align = r.u8();
        // Values above 3 fall back to left alignment instead of being cast to the enum.
        e.align = align <= 3 ? static_cast<TextAlign>(align) : TextAlign::Left;
        e.leftMargin = r.u16();
        e.rightMargin = r.u16();
        e.indent = r.s16();
        e.leading = r.s16();
    }
    // The variable name is read whatever the flags say, and comes before the optional initial
    // text.
    e.variableName = r.string();
    e.hasText = hasText;
    if (hasText) {
        e.initialText = r.string();
    }
    return e;
}

} // namespace swf
