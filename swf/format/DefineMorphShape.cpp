/*
 * Reads a morph shape, which describes a start and an end state with matching styles and edges.
 * Styles are stored with both states interleaved and are split into start and end halves as they
 * are read. The two outlines are stored one after the other, the second without styles of its own
 * being used, and pairEdges then matches them by index. After that, entry i of startEdges and
 * entry i of endEdges describe the same edge with the same styles and the same kind of curve.
 */
#include "swf/format/Records.h"
#include "swf/format/ShapeRecords.h"
#include "swf/format/TagReaders.h"

namespace swf {

namespace {

// The caller must have read both matrices already, as they precede the gradient in the data. One
// count, at most 15, covers both ends, so their stop lists have equal length.
void readMorphGradient(Reader& r, MorphFillStyle& style, bool focal) {
    r.align();
    const unsigned spreadBits = r.ub(2);
    const unsigned interpolationBits = r.ub(2);
    const unsigned count = r.ub(4);
    // The same flag bits as a plain gradient; reuse its decoding on both ends.
    Gradient shared;
    shared.spread = spreadBits == 1   ? SpreadMode::Reflect
                    : spreadBits == 2 ? SpreadMode::Repeat
                                      : SpreadMode::Pad;
    shared.interpolation =
        interpolationBits == 1 ? Interpolation::LinearRgb : Interpolation::Normal;
    // Assigning the shared gradient replaces the whole object, so the matrices are set aside here
    // and put back afterwards.
    Matrix startMatrix = style.start.gradient.matrix;
    Matrix endMatrix = style.end.gradient.matrix;
    style.start.gradient = shared;
    style.end.gradient = shared;
    style.start.gradient.matrix = startMatrix;
    style.end.gradient.matrix = endMatrix;
    for (unsigned i = 0; i < count; ++i) {
        GradientStop start;
        start.ratio = r.u8();
        start.color = readRgba(r);
        GradientStop end;
        end.ratio = r.u8();
        end.color = readRgba(r);
        style.start.gradient.stops.push_back(start);
        style.end.gradient.stops.push_back(end);
    }
    if (focal) {
        style.start.gradient.focalPoint = r.fixed8();
        style.end.gradient.focalPoint = r.fixed8();
    }
}

MorphFillStyle readMorphFillStyle(Reader& r) {
    MorphFillStyle style;
    const std::uint8_t type = r.u8();
    switch (type) {
    case 0x00:
        style.start.color = readRgba(r);
        style.end.color = readRgba(r);
        return style;
    case 0x10:
    case 0x12:
    case 0x13: {
        const FillKind kind = type == 0x10   ? FillKind::LinearGradient
                              : type == 0x12 ? FillKind::RadialGradient
                                             : FillKind::FocalGradient;
        style.start.kind = style.end.kind = kind;
        style.start.gradient.matrix = readMatrix(r);
        style.end.gradient.matrix = readMatrix(r);
        readMorphGradient(r, style, type == 0x13);
        return style;
    }
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
        style.start.kind = style.end.kind = FillKind::Bitmap;
        // Both ends share one bitmap; just the matrices differ.
        style.start.bitmapId = style.end.bitmapId = r.u16();
        style.start.bitmapMatrix = readMatrix(r);
        style.end.bitmapMatrix = readMatrix(r);
        // Bit 0 turns repeating off and bit 1 turns smoothing off: 0x40 repeats and smooths, 0x41
        // only smooths, 0x43 does neither.
        style.start.bitmapRepeat = style.end.bitmapRepeat = (type & 1) == 0;
        style.start.bitmapSmoothed = style.end.bitmapSmoothed = (type & 2) == 0;
        return style;
    default:
        throw ReadError("unknown morph fill style type " + std::to_string(type));
    }
}

// A byte of 255 announces a 16-bit count, so 254 fits in one byte while 255 and 300 need the
// longer form.
unsigned readCount(Reader& r) {
    unsigned count = r.u8();
    if (count == 0xFF) {
        count = r.u16();
    }
    return count;
}

MorphLineStyle readMorphLineStyle(Reader& r, int morphVersion) {
    MorphLineStyle style;
    style.start.width = r.u16();
    style.end.width = r.u16();
    if (morphVersion < 2) {
        style.start.color = readRgba(r);
        style.end.color = readRgba(r);
        return style;
    }
    const bool hasFill = readLineStyle2Flags(r, style.start);
    // The flags were decoded into the start style alone. Copying it passes them to the end style
    // but would also overwrite the end width, which is therefore saved first.
    const Twips endWidth = style.end.width;
    style.end = style.start;
    style.end.width = endWidth;
    if (hasFill) {
        MorphFillStyle fill = readMorphFillStyle(r);
        style.start.fill = fill.start;
        style.end.fill = fill.end;
        // The fill's colours are copied as well, so the line's own colour fields follow the fill.
        style.start.color = fill.start.color;
        style.end.color = fill.end.color;
    } else {
        style.start.color = readRgba(r);
        style.end.color = readRgba(r);
    }
    return style;
}

// A straight edge as a curve with its control point halfway.
Edge asCurve(const Edge& e) {
    if (e.curved) {
        return e;
    }
    Edge c = e;
    c.curved = true;
    // A line from (0, 0) to (100, 40) gets its control point at (50, 20), which draws the same
    // line.
    c.control = {e.from.x + (e.to.x - e.from.x) / 2, e.from.y + (e.to.y - e.from.y) / 2};
    return c;
}

void pairEdges(MorphShape& morph, const std::vector<Edge>& start, const std::vector<Edge>& end) {
    // Surplus edges on the longer side are dropped, so each kept edge has a partner.
    const std::size_t n = std::min(start.size(), end.size());
    morph.startEdges.reserve(n);
    morph.endEdges.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        Edge s = start[i];
        Edge e = end[i];
        // A mixed pair becomes two curves so that the control points can be matched; asCurve
        // leaves the side that is already curved alone.
        if (s.curved != e.curved) {
            s = asCurve(s);
            e = asCurve(e);
        }
        // Styles and subpath starts come from the start outline, overriding whatever the end
        // outline held.
        e.fill0 = s.fill0;
        e.fill1 = s.fill1;
        e.line = s.line;
        e.startsSubpath = s.startsSubpath;
        morph.startEdges.push_back(s);
        morph.endEdges.push_back(e);
    }
}

} // namespace

MorphShape readDefineMorphShape(Reader& r, int morphVersion) {
    MorphShape morph;
    morph.startBounds = readRect(r);
    morph.endBounds = readRect(r);
    // Version 1 stores no separate edge bounds, so the shape bounds stand in.
    morph.startEdgeBounds = morph.startBounds;
    morph.endEdgeBounds = morph.endBounds;
    if (morphVersion >= 2) {
        morph.startEdgeBounds = readRect(r);
        morph.endEdgeBounds = readRect(r);
        // Six unused bits, which with the two flags fill one byte.
        r.ub(6);
        morph.usesNonScalingStrokes = r.flag();
        morph.usesScalingStrokes = r.flag();
    }
    const std::uint32_t endEdgesOffset = r.u32();
    // The offset counts from just behind its own field: 200 read with the position now at 40 puts
    // the end edges at 240.
    const std::size_t afterOffset = r.position();
    const unsigned fillCount = readCount(r);
    for (unsigned i = 0; i < fillCount; ++i) {
        morph.fills.push_back(readMorphFillStyle(r));
    }
    const unsigned lineCount = readCount(r);
    for (unsigned i = 0; i < lineCount; ++i) {
        morph.lines.push_back(readMorphLineStyle(r, morphVersion));
    }
    // Start edges index the morph's own style tables, which never restart.
    Shape start;
    // Default entries that just give this temporary shape the same style counts; the real styles
    // stay in morph, and only the edges of start are used later.
    start.fills.resize(morph.fills.size());
    start.lines.resize(morph.lines.size());
    r.align();
    const unsigned fillBits = r.ub(4);
    const unsigned lineBits = r.ub(4);
    readShapeRecords(r, StyleFormat{morphVersion >= 2 ? 4 : 3}, fillBits, lineBits, start, false);

    // The end edges sit at the stated offset; trust it when it lands inside
    // the tag, else carry on from where the start edges ended.
    const std::size_t endPosition = afterOffset + endEdgesOffset;
    // The first comparison also keeps the unsigned subtraction from wrapping.
    if (endPosition >= r.position() && endPosition - r.position() <= r.remaining()) {
        r.skip(endPosition - r.position());
    }
    const Shape end = readGlyphShape(r);
    pairEdges(morph, start.edges, end.edges);
    return morph;
}

} // namespace swf
