/*
 * Decodes fill styles, line styles and the bit-packed edge records of a shape into the flat tables
 * and edge list of Shape. ShapeRecordWalker carries the pen and the current styles from record to
 * record and stores each edge with the styles then in force. When a record brings new style
 * arrays, they are appended to the tables and later indices are shifted to match. Unless indices
 * are raw, the first style arrays must be in the shape before readShapeRecords runs, since the
 * walker takes its counts from them.
 */
#include "swf/format/ShapeRecords.h"

#include "swf/format/Records.h"

namespace swf {

namespace {

constexpr std::size_t kMaxGradientStops = 15;

// 255 is an escape only where the format has extended counts: FF 2C 01 then means 300. Elsewhere
// it is a plain count of 255.
unsigned readStyleCount(Reader& r, const StyleFormat& format) {
    unsigned count = r.u8();
    if (count == 0xFF && format.extendedCounts()) {
        count = r.u16();
    }
    return count;
}

Rgba readColor(Reader& r, bool rgba) {
    return rgba ? readRgba(r) : readRgb(r);
}

SpreadMode toSpread(unsigned bits) {
    switch (bits) {
    case 1:
        return SpreadMode::Reflect;
    case 2:
        return SpreadMode::Repeat;
    default:
        return SpreadMode::Pad; // 3 is reserved and plays as pad
    }
}

} // namespace

// The first byte packs spread, interpolation and stop count, so 0x42 means Reflect, Normal and two
// stops. The matrix is not read here; the caller has to fill it in.
Gradient readGradient(Reader& r, bool rgba, bool focal) {
    Gradient g;
    r.align();
    g.spread = toSpread(r.ub(2));
    g.interpolation = r.ub(2) == 1 ? Interpolation::LinearRgb : Interpolation::Normal;
    const unsigned count = r.ub(4);
    for (unsigned i = 0; i < count; ++i) {
        GradientStop stop;
        stop.ratio = r.u8();
        stop.color = readColor(r, rgba);
        if (g.stops.size() < kMaxGradientStops) {
            g.stops.push_back(stop);
        }
    }
    if (focal) {
        g.focalPoint = r.fixed8();
    }
    return g;
}

FillStyle readFillStyle(Reader& r, const StyleFormat& format) {
    FillStyle f;
    const std::uint8_t type = r.u8();
    switch (type) {
    case 0x00:
        f.kind = FillKind::Solid;
        f.color = readColor(r, format.rgba());
        return f;
    case 0x10:
    case 0x12:
    case 0x13:
        f.kind = type == 0x10   ? FillKind::LinearGradient
                 : type == 0x12 ? FillKind::RadialGradient
                                : FillKind::FocalGradient;
        f.gradient.matrix = readMatrix(r);
        {
            // readGradient returns a whole new Gradient, so the matrix read before it is kept
            // aside and put back.
            Matrix m = f.gradient.matrix;
            f.gradient = readGradient(r, format.rgba(), type == 0x13);
            f.gradient.matrix = m;
        }
        return f;
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
        f.kind = FillKind::Bitmap;
        f.bitmapId = r.u16();
        f.bitmapMatrix = readMatrix(r);
        // Bit 0 turns repeating off and bit 1 turns smoothing off: 0x41 is smoothed without
        // repeat, 0x42 repeats unsmoothed.
        f.bitmapRepeat = (type & 1) == 0;
        f.bitmapSmoothed = (type & 2) == 0;
        return f;
    default:
        throw ReadError("unknown fill style type " + std::to_string(type));
    }
}

std::vector<FillStyle> readFillStyleArray(Reader& r, const StyleFormat& format) {
    const unsigned count = readStyleCount(r, format);
    std::vector<FillStyle> fills;
    // Each style takes at least one byte, so the bytes left cap the reservation. A count too large
    // for the data ends in a ReadError from the loop, not in a needless allocation.
    fills.reserve(count < r.remaining() ? count : r.remaining());
    for (unsigned i = 0; i < count; ++i) {
        fills.push_back(readFillStyle(r, format));
    }
    return fills;
}

// Reads two packed flag bytes, then a miter limit only for miter joins, where 0x0300 gives 3.0.
// The result tells the caller whether a fill style or an RGBA color comes next in the data.
bool readLineStyle2Flags(Reader& r, LineStyle& style) {
    r.align();
    auto toCap = [](unsigned v) {
        return v == 1 ? CapStyle::None : v == 2 ? CapStyle::Square : CapStyle::Round;
    };
    style.startCap = toCap(r.ub(2));
    const unsigned join = r.ub(2);
    style.join = join == 1 ? JoinStyle::Bevel : join == 2 ? JoinStyle::Miter : JoinStyle::Round;
    const bool hasFill = r.flag();
    style.noHScale = r.flag();
    style.noVScale = r.flag();
    style.pixelHinting = r.flag();
    r.ub(5);
    style.noClose = r.flag();
    style.endCap = toCap(r.ub(2));
    if (style.join == JoinStyle::Miter) {
        style.miterLimit = r.u16() / 256.0;
    }
    return hasFill;
}

namespace {

LineStyle readLineStyle(Reader& r, const StyleFormat& format) {
    LineStyle style;
    style.width = r.u16();
    if (!format.lineStyle2()) {
        style.color = readColor(r, format.rgba());
        return style;
    }
    if (readLineStyle2Flags(r, style)) {
        style.fill = readFillStyle(r, format);
        if (style.fill->kind == FillKind::Solid) {
            style.color = style.fill->color;
        }
    } else {
        style.color = readRgba(r);
    }
    return style;
}

} // namespace

std::vector<LineStyle> readLineStyleArray(Reader& r, const StyleFormat& format) {
    const unsigned count = readStyleCount(r, format);
    std::vector<LineStyle> lines;
    lines.reserve(count < r.remaining() ? count : r.remaining());
    for (unsigned i = 0; i < count; ++i) {
        lines.push_back(readLineStyle(r, format));
    }
    return lines;
}

namespace {

// Walks the records of one shape, keeping the pen and the styles in force.
class ShapeRecordWalker {
  public:
    // Indices start out relative to the tables already in the shape, with base 0. The reader,
    // format and shape are held by reference and must outlive the walker.
    ShapeRecordWalker(Reader& r, const StyleFormat& format, Shape& shape, bool rawIndices)
        : r_(r), format_(format), shape_(shape), rawIndices_(rawIndices),
          fillCount_(static_cast<std::uint32_t>(shape.fills.size())),
          lineCount_(static_cast<std::uint32_t>(shape.lines.size())) {}

    void run(unsigned fillBits, unsigned lineBits) {
        fillBits_ = fillBits;
        lineBits_ = lineBits;
        // The first bit picks an edge or a style change. Besides the end record only an exception
        // leaves the loop, and the edges stored so far then stay in the shape.
        while (true) {
            if (r_.flag()) {
                readEdge();
            } else if (!readStyleChange()) {
                break;
            }
        }
        r_.align();
    }

  private:
    // Returns false on the end record.
    bool readStyleChange() {
        const bool newStyles = r_.flag();
        const bool hasLine = r_.flag();
        const bool hasFill1 = r_.flag();
        const bool hasFill0 = r_.flag();
        const bool hasMove = r_.flag();
        if (!newStyles && !hasLine && !hasFill1 && !hasFill0 && !hasMove) {
            return false;
        }
        if (hasMove) {
            // The move is absolute in shape coordinates, not an offset from the pen.
            const unsigned bits = r_.ub(5);
            pen_.x = r_.sb(bits);
            pen_.y = r_.sb(bits);
        }
        // Indices are stored ahead of the new arrays but refer to them. So they are read now, with
        // the old bit widths, and translated after readNewStyles has set the new base and count.
        const std::uint32_t fill0 = hasFill0 ? r_.ub(fillBits_) : 0;
        const std::uint32_t fill1 = hasFill1 ? r_.ub(fillBits_) : 0;
        const std::uint32_t line = hasLine ? r_.ub(lineBits_) : 0;
        if (newStyles) {
            readNewStyles();
        }
        if (hasFill0) {
            fill0_ = translate(fill0, fillBase_, fillCount_);
        }
        if (hasFill1) {
            fill1_ = translate(fill1, fillBase_, fillCount_);
        }
        if (hasLine) {
            line_ = translate(line, lineBase_, lineCount_);
        }
        subpathStart_ = true;
        return true;
    }

    void readNewStyles() {
        if (rawIndices_) {
            throw ReadError("new styles inside a shape without style tables");
        }
        auto fills = readFillStyleArray(r_, format_);
        auto lines = readLineStyleArray(r_, format_);
        fillBase_ = static_cast<std::uint32_t>(shape_.fills.size());
        lineBase_ = static_cast<std::uint32_t>(shape_.lines.size());
        fillCount_ = static_cast<std::uint32_t>(fills.size());
        lineCount_ = static_cast<std::uint32_t>(lines.size());
        shape_.fills.insert(shape_.fills.end(), fills.begin(), fills.end());
        shape_.lines.insert(shape_.lines.end(), lines.begin(), lines.end());
        // The old selection ends with the old arrays; an index this record does not set stays 0.
        fill0_ = fill1_ = line_ = 0;
        r_.align();
        fillBits_ = r_.ub(4);
        lineBits_ = r_.ub(4);
    }

    // Index n of the current array -> index into the flat table (0 = none).
    std::uint32_t translate(std::uint32_t index, std::uint32_t base, std::uint32_t count) const {
        if (rawIndices_) {
            return index;
        }
        // With 3 fills in the table and 2 in the new array, index 2 becomes 5, which is fills[4];
        // index 3 exceeds the count and becomes no style.
        if (index == 0 || index > count) {
            return 0;
        }
        return base + index;
    }

    void readEdge() {
        const bool straight = r_.flag();
        const unsigned bits = r_.ub(4) + 2;
        Edge e;
        e.from = pen_;
        if (straight) {
            Point delta;
            if (r_.flag()) {
                delta.x = r_.sb(bits);
                delta.y = r_.sb(bits);
            } else if (r_.flag()) {
                delta.y = r_.sb(bits);
            } else {
                delta.x = r_.sb(bits);
            }
            e.to = {pen_.x + delta.x, pen_.y + delta.y};
        } else {
            e.curved = true;
            // The control point is relative to the pen and the end point to the control point:
            // from (100, 100), deltas (20, 0) and (0, 30) give (120, 100) and (120, 130). Braces
            // evaluate left to right, so x is read before y.
            e.control = {pen_.x + r_.sb(bits), pen_.y + r_.sb(bits)};
            e.to = {e.control.x + r_.sb(bits), e.control.y + r_.sb(bits)};
        }
        e.fill0 = fill0_;
        e.fill1 = fill1_;
        e.line = line_;
        e.startsSubpath = subpathStart_;
        subpathStart_ = false;
        pen_ = e.to;
        shape_.edges.push_back(e);
    }

    Reader& r_;
    const StyleFormat& format_;
    Shape& shape_;
    bool rawIndices_;
    std::uint32_t fillCount_;
    std::uint32_t lineCount_;
    unsigned fillBits_ = 0;
    unsigned lineBits_ = 0;
    Point pen_;
    std::uint32_t fill0_ = 0, fill1_ = 0, line_ = 0;
    std::uint32_t fillBase_ = 0, lineBase_ = 0;
    bool subpathStart_ = true;
};

} // namespace

void readShapeRecords(Reader& r, const StyleFormat& format, unsigned fillBits, unsigned lineBits,
                      Shape& shape, bool rawIndices) {
    ShapeRecordWalker walker(r, format, shape, rawIndices);
    walker.run(fillBits, lineBits);
}

Shape readGlyphShape(Reader& r) {
    Shape shape;
    r.align();
    const unsigned fillBits = r.ub(4);
    const unsigned lineBits = r.ub(4);
    // Glyphs carry index widths but no style tables, so raw mode keeps the indices as read. The
    // format has no effect here, as new styles are refused before it is consulted.
    readShapeRecords(r, StyleFormat{1}, fillBits, lineBits, shape, true);
    return shape;
}

} // namespace swf
