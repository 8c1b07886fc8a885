#pragma once
// Style arrays and shape records, shared by shapes, morph shapes and glyphs.

#include "swf/format/Reader.h"
#include "swf/format/Shape.h"

#include <vector>

namespace swf {

// The parts of a tag's version that change how styles are stored.
struct StyleFormat {
    int shapeVersion = 1; // DefineShape 1..4; morph shapes use 3 (and 4 for LineStyle2)
    bool rgba() const { return shapeVersion >= 3; }
    bool extendedCounts() const { return shapeVersion >= 2; }
    bool lineStyle2() const { return shapeVersion >= 4; }
};

FillStyle readFillStyle(Reader& r, const StyleFormat& format);
std::vector<FillStyle> readFillStyleArray(Reader& r, const StyleFormat& format);
std::vector<LineStyle> readLineStyleArray(Reader& r, const StyleFormat& format);
Gradient readGradient(Reader& r, bool rgba, bool focal);
// The width-dependent flags of LineStyle2 up to the fill; returns HasFill.
bool readLineStyle2Flags(Reader& r, LineStyle& style);

// Reads shape records into `shape.edges`, appending styles that StyleChange
// records introduce to `shape.fills`/`shape.lines` and translating every
// index into those flat tables. With `rawIndices` (glyphs, morph end shapes)
// the indices are kept as stored and new style arrays are refused.
void readShapeRecords(Reader& r, const StyleFormat& format, unsigned fillBits, unsigned lineBits,
                      Shape& shape, bool rawIndices);

// SHAPE: the bit counts then the records (glyph outlines, morph edges).
Shape readGlyphShape(Reader& r);

} // namespace swf
