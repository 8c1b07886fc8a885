/*
 * Turns fill styles, line styles and edges into the bit-packed shape data of SWF tags, all through
 * the caller's BitWriter. A shape body is a fill table, a line table and then the edges, which
 * encodeEdges hands one by one to a RecordEncoder. The encoder remembers the pen and the current
 * style indices, so a change record appears only where something differs. The morph functions use
 * the same encoder but store start and end styles in pairs. The version passed in decides the
 * colour and line layouts, and minimumShapeVersion works one out from the styles.
 */
#include "swf/writer/ShapeWriter.h"

#include "swf/writer/RecordWriter.h"

#include <algorithm>

namespace swf {

namespace {

// True when the style needs more than a width and a colour with round caps and joins, which is all
// the short line layout holds.
bool isLineStyle2(const LineStyle& l) {
    return l.fill || l.startCap != CapStyle::Round || l.endCap != CapStyle::Round ||
           l.join != JoinStyle::Round || l.noHScale || l.noVScale || l.pixelHinting || l.noClose;
}

// A solid fill is judged by its own colour, other kinds by their gradient stops; a single stop
// with alpha 254 is enough.
bool fillHasAlpha(const FillStyle& f) {
    if (f.kind == FillKind::Solid) {
        return f.color.a != 255;
    }
    return std::any_of(f.gradient.stops.begin(), f.gradient.stops.end(),
                       [](const GradientStop& s) { return s.color.a != 255; });
}

// Below version 3 the alpha byte is left out, so a half transparent colour would come out opaque.
void writeColor(BitWriter& w, Rgba c, int shapeVersion) {
    if (shapeVersion >= 3) {
        writeRgba(w, c);
    } else {
        writeRgb(w, c);
    }
}

std::uint8_t fillTypeCode(const FillStyle& f) {
    switch (f.kind) {
    case FillKind::Solid:
        return 0x00;
    case FillKind::LinearGradient:
        return 0x10;
    case FillKind::RadialGradient:
        return 0x12;
    case FillKind::FocalGradient:
        return 0x13;
    case FillKind::Bitmap:
        // The two low bits turn repeat and smoothing off: a repeating smoothed bitmap gives 0x40,
        // a clipped unsmoothed one 0x40 | 1 | 2 = 0x43.
        return static_cast<std::uint8_t>(0x40 | (f.bitmapRepeat ? 0 : 1) |
                                         (f.bitmapSmoothed ? 0 : 2));
    }
    return 0;
}

// Fills exactly one byte: two bits of spread, two of interpolation, four of stop count. Four bits
// hold at most 15, so callers must write no more than 15 stops.
void writeGradientFlags(BitWriter& w, const Gradient& g, std::size_t count) {
    w.ub(2, static_cast<std::uint32_t>(g.spread));
    w.ub(2, g.interpolation == Interpolation::LinearRgb ? 1 : 0);
    w.ub(4, static_cast<std::uint32_t>(std::min<std::size_t>(count, 15)));
}

// Counts up to 254 take one byte. 0xFF announces a 16-bit count, so 255 itself already needs the
// long form: 0xFF, then 255.
void writeStyleCount(BitWriter& w, std::size_t count) {
    if (count >= 0xFF) {
        w.u8(0xFF);
        w.u16(static_cast<std::uint16_t>(count));
    } else {
        w.u8(static_cast<std::uint8_t>(count));
    }
}

// The plain cast relies on the enumerators having the values of the format's two-bit cap codes.
std::uint8_t capCode(CapStyle c) {
    return static_cast<std::uint8_t>(c);
}

// Packs 16 bits in the order the format fixes. The miter limit follows only for a miter join,
// because a reader expects it only then.
void writeLineStyle2Flags(BitWriter& w, const LineStyle& l) {
    w.ub(2, capCode(l.startCap));
    w.ub(2, static_cast<std::uint32_t>(l.join));
    w.flag(l.fill.has_value());
    w.flag(l.noHScale);
    w.flag(l.noVScale);
    w.flag(l.pixelHinting);
    w.ub(5, 0);
    w.flag(l.noClose);
    w.ub(2, capCode(l.endCap));
    if (l.join == JoinStyle::Miter) {
        w.fixed8(l.miterLimit);
    }
}

// Writes edges as records; returns nothing, ends with the end record.
class RecordEncoder {
  public:
    RecordEncoder(BitWriter& w, unsigned fillBits, unsigned lineBits, bool withStyles)
        : w_(w), fillBits_(fillBits), lineBits_(lineBits), withStyles_(withStyles) {}

    // Writes a change record when the styles or the position differ from what the reader holds,
    // then the edge itself. With withStyles off, only a move can cause that record.
    void edge(const Edge& e) {
        const bool stylesDiffer =
            withStyles_ && (first_ || e.fill0 != fill0_ || e.fill1 != fill1_ || e.line != line_);
        const bool needsMove = first_ || e.from != pen_ || e.startsSubpath;
        if (stylesDiffer || needsMove) {
            styleChange(e, stylesDiffer);
        }
        // Must stay after styleChange, which reads this flag to write all three indices for the
        // first styled edge, even those that are 0.
        first_ = false;
        if (e.curved) {
            curve(e);
        } else {
            straight(e);
        }
        pen_ = e.to;
    }

    // A zero type bit with all five flags clear is the end record; the padding then leaves the
    // writer on a byte boundary.
    void end() {
        w_.ub(1, 0);
        w_.ub(5, 0);
        w_.align();
    }

  private:
    // The flags go out as line, fill1, fill0, move, but the values follow in reverse: move, fill0,
    // fill1, line. The move flag is always set, so this record can't be taken for the end record,
    // whose flags are all zero.
    void styleChange(const Edge& e, bool stylesDiffer) {
        const bool fill0 = stylesDiffer && (first_ || e.fill0 != fill0_);
        const bool fill1 = stylesDiffer && (first_ || e.fill1 != fill1_);
        const bool line = stylesDiffer && (first_ || e.line != line_);
        // A move is always written so a reader sees where the sub-path starts.
        w_.ub(1, 0);
        w_.flag(false);
        w_.flag(line);
        w_.flag(fill1);
        w_.flag(fill0);
        w_.flag(true);
        // One width serves both coordinates. A move stores the absolute position, while edges
        // store differences.
        const unsigned bits = signedBits({e.from.x, e.from.y});
        w_.ub(5, bits);
        w_.sb(bits, e.from.x);
        w_.sb(bits, e.from.y);
        if (fill0) {
            w_.ub(fillBits_, e.fill0);
            // Updated only when written, so the remembered indices stay equal to those the reader
            // has.
            fill0_ = e.fill0;
        }
        if (fill1) {
            w_.ub(fillBits_, e.fill1);
            fill1_ = e.fill1;
        }
        if (line) {
            w_.ub(lineBits_, e.line);
            line_ = e.line;
        }
    }

    void straight(const Edge& e) {
        const std::int32_t dx = e.to.x - e.from.x;
        const std::int32_t dy = e.to.y - e.from.y;
        // The width is stored minus 2 in four bits, so it runs from 2 to 17 and each delta must
        // lie within -65536 to 65535. A dx of 100 takes 8 signed bits and stores 6.
        const unsigned bits = std::max(2u, signedBits({dx, dy}));
        w_.ub(1, 1);
        w_.ub(1, 1);
        w_.ub(4, bits - 2);
        // Only a slanted line stores both deltas. Otherwise one bit names the axis and a single
        // delta follows; an edge of no length goes out as vertical with dy 0.
        const bool general = dx != 0 && dy != 0;
        w_.flag(general);
        if (general) {
            w_.sb(bits, dx);
            w_.sb(bits, dy);
        } else {
            const bool vertical = dx == 0;
            w_.flag(vertical);
            w_.sb(bits, vertical ? dy : dx);
        }
    }

    void curve(const Edge& e) {
        const std::int32_t cx = e.control.x - e.from.x;
        const std::int32_t cy = e.control.y - e.from.y;
        // The end point is relative to the control point, not to the start: from (0,0) over (10,0)
        // to (10,10) stores 10, 0, 0, 10.
        const std::int32_t ax = e.to.x - e.control.x;
        const std::int32_t ay = e.to.y - e.control.y;
        const unsigned bits = std::max(2u, signedBits({cx, cy, ax, ay}));
        w_.ub(1, 1);
        w_.ub(1, 0);
        w_.ub(4, bits - 2);
        w_.sb(bits, cx);
        w_.sb(bits, cy);
        w_.sb(bits, ax);
        w_.sb(bits, ay);
    }

    BitWriter& w_;
    unsigned fillBits_;
    unsigned lineBits_;
    bool withStyles_;
    bool first_ = true;
    Point pen_;
    std::uint32_t fill0_ = 0, fill1_ = 0, line_ = 0;
};

// Records start on a byte boundary with the two index widths, four bits each, so neither may
// exceed 15. The encoder must use these same widths, or a reader would lose its place in the bits.
void encodeEdges(BitWriter& w, const std::vector<Edge>& edges, unsigned fillBits, unsigned lineBits,
                 bool withStyles) {
    w.align();
    w.ub(4, fillBits);
    w.ub(4, lineBits);
    RecordEncoder encoder(w, fillBits, lineBits, withStyles);
    for (const Edge& e : edges) {
        encoder.edge(e);
    }
    encoder.end();
}

// Sizes the index fields by the largest index in use, for edges that come without style tables. An
// empty list counts as a largest index of 0.
unsigned indexBits(const std::vector<Edge>& edges, bool fills) {
    std::uint32_t largest = 0;
    for (const Edge& e : edges) {
        largest = std::max(largest, fills ? std::max(e.fill0, e.fill1) : e.line);
    }
    return unsignedBits(largest);
}

} // namespace

// Returns 4 at once because nothing here asks for more. Table sizes come last and go through max,
// so 255 or more styles raise 1 to 2 but leave a 3 alone.
int minimumShapeVersion(const Shape& shape) {
    int version = 1;
    for (const auto& f : shape.fills) {
        if (f.kind == FillKind::FocalGradient) {
            return 4;
        }
        if (fillHasAlpha(f)) {
            version = 3;
        }
    }
    for (const auto& l : shape.lines) {
        if (isLineStyle2(l)) {
            return 4;
        }
        if (l.color.a != 255) {
            version = 3;
        }
    }
    if (shape.fills.size() >= 0xFF || shape.lines.size() >= 0xFF) {
        version = std::max(version, 2);
    }
    return version;
}

void writeFillStyle(BitWriter& w, const FillStyle& f, int shapeVersion) {
    w.u8(fillTypeCode(f));
    if (f.kind == FillKind::Solid) {
        writeColor(w, f.color, shapeVersion);
    } else if (f.kind == FillKind::Bitmap) {
        w.u16(f.bitmapId);
        writeMatrix(w, f.bitmapMatrix);
    } else {
        writeMatrix(w, f.gradient.matrix);
        writeGradientFlags(w, f.gradient, f.gradient.stops.size());
        // The same cap of 15 as in writeGradientFlags, so the stops written match the count a
        // reader was told.
        for (std::size_t i = 0; i < std::min<std::size_t>(f.gradient.stops.size(), 15); ++i) {
            w.u8(f.gradient.stops[i].ratio);
            writeColor(w, f.gradient.stops[i].color, shapeVersion);
        }
        if (f.kind == FillKind::FocalGradient) {
            w.fixed8(f.gradient.focalPoint);
        }
    }
}

void writeLineStyle(BitWriter& w, const LineStyle& l, int shapeVersion) {
    w.u16(static_cast<std::uint16_t>(l.width));
    // The layout below version 4 has room for width and colour only; caps, joins and a line fill
    // need version 4.
    if (shapeVersion < 4) {
        writeColor(w, l.color, shapeVersion);
        return;
    }
    writeLineStyle2Flags(w, l);
    if (l.fill) {
        writeFillStyle(w, *l.fill, shapeVersion);
    } else {
        writeRgba(w, l.color);
    }
}

void writeShapeWithStyle(BitWriter& w, const Shape& shape, int shapeVersion) {
    writeStyleCount(w, shape.fills.size());
    for (const auto& f : shape.fills) {
        writeFillStyle(w, f, shapeVersion);
    }
    writeStyleCount(w, shape.lines.size());
    for (const auto& l : shape.lines) {
        writeLineStyle(w, l, shapeVersion);
    }
    // The widths follow the table sizes, not the indices used. Index 0 means no style, so 3 fills
    // use 0 to 3 and fit in 2 bits, while 4 fills need 3.
    encodeEdges(w, shape.edges, unsignedBits(static_cast<std::uint32_t>(shape.fills.size())),
                unsignedBits(static_cast<std::uint32_t>(shape.lines.size())), true);
}

void writeShapeRecords(BitWriter& w, const std::vector<Edge>& edges, bool withStyles) {
    encodeEdges(w, edges, withStyles ? indexBits(edges, true) : 0,
                withStyles ? indexBits(edges, false) : 0, withStyles);
}

namespace {

// The start fill's kind picks the layout for both ends, so the two fills must be of one kind.
// Colours carry alpha whatever the morph version.
void writeMorphFill(BitWriter& w, const MorphFillStyle& f) {
    w.u8(fillTypeCode(f.start));
    if (f.start.kind == FillKind::Solid) {
        writeRgba(w, f.start.color);
        writeRgba(w, f.end.color);
        return;
    }
    if (f.start.kind == FillKind::Bitmap) {
        w.u16(f.start.bitmapId);
        writeMatrix(w, f.start.bitmapMatrix);
        writeMatrix(w, f.end.bitmapMatrix);
        return;
    }
    writeMatrix(w, f.start.gradient.matrix);
    writeMatrix(w, f.end.gradient.matrix);
    // Stops are stored in pairs, so the shorter list sets the count: 3 start stops and 5 end stops
    // give 3 pairs.
    const std::size_t count =
        std::min({f.start.gradient.stops.size(), f.end.gradient.stops.size(), std::size_t{15}});
    writeGradientFlags(w, f.start.gradient, count);
    for (std::size_t i = 0; i < count; ++i) {
        w.u8(f.start.gradient.stops[i].ratio);
        writeRgba(w, f.start.gradient.stops[i].color);
        w.u8(f.end.gradient.stops[i].ratio);
        writeRgba(w, f.end.gradient.stops[i].color);
    }
    if (f.start.kind == FillKind::FocalGradient) {
        w.fixed8(f.start.gradient.focalPoint);
        w.fixed8(f.end.gradient.focalPoint);
    }
}

void writeMorphLine(BitWriter& w, const MorphLineStyle& l, int morphVersion) {
    w.u16(static_cast<std::uint16_t>(l.start.width));
    w.u16(static_cast<std::uint16_t>(l.end.width));
    if (morphVersion >= 2) {
        // One set of flags serves both ends and is taken from the start style.
        writeLineStyle2Flags(w, l.start);
        if (l.start.fill && l.end.fill) {
            writeMorphFill(w, {*l.start.fill, *l.end.fill});
            return;
        }
    }
    writeRgba(w, l.start.color);
    writeRgba(w, l.end.color);
}

} // namespace

void writeMorphShapeBody(BitWriter& w, const MorphShape& morph, int morphVersion) {
    writeRect(w, morph.startBounds);
    writeRect(w, morph.endBounds);
    if (morphVersion >= 2) {
        writeRect(w, morph.startEdgeBounds);
        writeRect(w, morph.endEdgeBounds);
        w.ub(6, 0);
        w.flag(morph.usesNonScalingStrokes);
        w.flag(morph.usesScalingStrokes);
    }
    // Styles and start edges go to a buffer of their own because their byte length has to stand in
    // front of them. A reader skips that many bytes to reach the end edges.
    BitWriter rest;
    writeStyleCount(rest, morph.fills.size());
    for (const auto& f : morph.fills) {
        writeMorphFill(rest, f);
    }
    writeStyleCount(rest, morph.lines.size());
    for (const auto& l : morph.lines) {
        writeMorphLine(rest, l, morphVersion);
    }
    encodeEdges(rest, morph.startEdges,
                unsignedBits(static_cast<std::uint32_t>(morph.fills.size())),
                unsignedBits(static_cast<std::uint32_t>(morph.lines.size())), true);
    const auto startPart = rest.take();
    w.u32(static_cast<std::uint32_t>(startPart.size()));
    w.bytes(startPart);
    // The end edges carry geometry only, with index widths of 0; the styles are those given with
    // the start edges.
    writeShapeRecords(w, morph.endEdges, false);
}

} // namespace swf
