/*
 * Decodes the small records that tag readers share. The bit-packed ones begin and end with align,
 * so they start on a byte boundary and leave no stray bits to a later ub call. Their values have a
 * width stored in the record itself, and width 0 makes them 0. Filters are not interpreted, just
 * measured and copied as raw bytes.
 */
#include "swf/format/Records.h"

namespace swf {

// Width 15 uses 5 + 4 * 15 = 65 bits, so the record fills 9 bytes and the last 7 bits are padding.
Rect readRect(Reader& r) {
    r.align();
    const unsigned bits = r.ub(5);
    Rect rect;
    rect.xMin = r.sb(bits);
    rect.xMax = r.sb(bits);
    rect.yMin = r.sb(bits);
    rect.yMax = r.sb(bits);
    r.align();
    return rect;
}

Matrix readMatrix(Reader& r) {
    r.align();
    Matrix m;
    // The two optional pairs each have their own width, and the Matrix defaults stay when a pair
    // is absent. The translation is always stored.
    if (r.flag()) {
        const unsigned bits = r.ub(5);
        m.a = r.fb(bits);
        m.d = r.fb(bits);
    }
    if (r.flag()) {
        const unsigned bits = r.ub(5);
        m.b = r.fb(bits);
        m.c = r.fb(bits);
    }
    const unsigned bits = r.ub(5);
    m.tx = r.sb(bits);
    m.ty = r.sb(bits);
    r.align();
    return m;
}

ColorTransform readColorTransform(Reader& r, bool withAlpha) {
    r.align();
    ColorTransform t;
    // The add flag precedes the multiply flag, yet the multiply values are stored first. The width
    // is at most 15 bits, so each value fits int16_t.
    const bool hasAdd = r.flag();
    const bool hasMult = r.flag();
    const unsigned bits = r.ub(4);
    auto field = [&] { return static_cast<std::int16_t>(r.sb(bits)); };
    if (hasMult) {
        t.rMult = field();
        t.gMult = field();
        t.bMult = field();
        if (withAlpha) {
            t.aMult = field();
        }
    }
    if (hasAdd) {
        t.rAdd = field();
        t.gAdd = field();
        t.bAdd = field();
        if (withAlpha) {
            t.aAdd = field();
        }
    }
    r.align();
    return t;
}

Rgba readRgb(Reader& r) {
    Rgba c;
    c.r = r.u8();
    c.g = r.u8();
    c.b = r.u8();
    return c;
}

Rgba readRgba(Reader& r) {
    Rgba c = readRgb(r);
    c.a = r.u8();
    return c;
}

Rgba readArgb(Reader& r) {
    Rgba c;
    c.a = r.u8();
    c.r = r.u8();
    c.g = r.u8();
    c.b = r.u8();
    return c;
}

namespace {

// Bytes a filter occupies after its kind byte.
std::size_t filterSize(FilterKind kind, Reader& peek) {
    switch (kind) {
    case FilterKind::DropShadow:
        return 23;
    case FilterKind::Blur:
        return 9;
    case FilterKind::Glow:
        return 15;
    case FilterKind::Bevel:
        return 27;
    case FilterKind::GradientGlow:
    case FilterKind::GradientBevel: {
        const std::size_t colors = peek.u8();
        // Two colors give 1 + 10 + 19 = 30 bytes, the count byte included.
        return 1 + colors * 5 + 19;
    }
    case FilterKind::Convolution: {
        const std::size_t x = peek.u8();
        const std::size_t y = peek.u8();
        return 2 + 8 + x * y * 4 + 4 + 1;
    }
    case FilterKind::ColorMatrix:
        return 80;
    }
    throw ReadError("unknown filter kind");
}

} // namespace

std::vector<Filter> readFilterList(Reader& r) {
    const unsigned count = r.u8();
    std::vector<Filter> filters;
    for (unsigned i = 0; i < count; ++i) {
        const std::uint8_t id = r.u8();
        if (id > static_cast<std::uint8_t>(FilterKind::GradientBevel)) {
            throw ReadError("unknown filter kind " + std::to_string(id));
        }
        Filter f;
        f.kind = static_cast<FilterKind>(id);
        // A copy with its own position: filterSize can read the counts while r stays put, so the
        // copied data still begins with them.
        Reader peek = r;
        const std::size_t size = filterSize(f.kind, peek);
        const auto data = r.bytes(size);
        f.data.assign(data.begin(), data.end());
        filters.push_back(std::move(f));
    }
    return filters;
}

} // namespace swf
