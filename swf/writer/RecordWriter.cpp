/*
 * Encodes geometry and colour records as bit fields whose width is worked out from the values
 * themselves. The packed records state that width ahead of the values and are aligned at both
 * ends, so each occupies whole bytes. The colour writers put out plain bytes.
 */
#include "swf/writer/RecordWriter.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

std::int32_t toFixed16(double v) {
    return static_cast<std::int32_t>(std::lround(v * 65536.0));
}
std::int32_t toTwips(double v) {
    return static_cast<std::int32_t>(std::lround(v));
}

} // namespace

void writeRect(BitWriter& w, const Rect& rect) {
    w.align();
    // The largest value sets the width for all four. For 0, 11000, 0, 8000 it is 15 bits, so 5 + 4
    // * 15 = 65 bits fill nine bytes.
    const unsigned bits = signedBits({rect.xMin, rect.xMax, rect.yMin, rect.yMax});
    w.ub(5, bits);
    w.sb(bits, rect.xMin);
    w.sb(bits, rect.xMax);
    w.sb(bits, rect.yMin);
    w.sb(bits, rect.yMax);
    w.align();
}

void writeMatrix(BitWriter& w, const Matrix& m) {
    w.align();
    // Both terms are written if either differs from 1. An identity matrix shrinks to two clear
    // flags and a zero width, 7 bits padded to one byte.
    const bool hasScale = m.a != 1.0 || m.d != 1.0;
    w.flag(hasScale);
    if (hasScale) {
        const std::int32_t a = toFixed16(m.a), d = toFixed16(m.d);
        const unsigned bits = signedBits({a, d});
        w.ub(5, bits);
        w.sb(bits, a);
        w.sb(bits, d);
    }
    const bool hasRotate = m.b != 0.0 || m.c != 0.0;
    w.flag(hasRotate);
    if (hasRotate) {
        const std::int32_t b = toFixed16(m.b), c = toFixed16(m.c);
        const unsigned bits = signedBits({b, c});
        w.ub(5, bits);
        w.sb(bits, b);
        w.sb(bits, c);
    }
    const std::int32_t tx = toTwips(m.tx), ty = toTwips(m.ty);
    const unsigned bits = signedBits({tx, ty});
    w.ub(5, bits);
    w.sb(bits, tx);
    w.sb(bits, ty);
    w.align();
}

void writeColorTransform(BitWriter& w, const ColorTransform& t, bool withAlpha) {
    w.align();
    // 256 stands for a factor of one. Alpha counts only when it will be written, and a group left
    // out enters the width as zeros so that it cannot widen the other.
    const bool hasMult =
        t.rMult != 256 || t.gMult != 256 || t.bMult != 256 || (withAlpha && t.aMult != 256);
    const bool hasAdd = t.rAdd != 0 || t.gAdd != 0 || t.bAdd != 0 || (withAlpha && t.aAdd != 0);
    // The bit count field has four bits: values beyond 15-bit range are cut.
    const unsigned bits = std::min(
        15u, std::max(signedBits({hasMult ? t.rMult : 0, hasMult ? t.gMult : 0,
                                  hasMult ? t.bMult : 0, hasMult && withAlpha ? t.aMult : 0}),
                      signedBits({hasAdd ? t.rAdd : 0, hasAdd ? t.gAdd : 0, hasAdd ? t.bAdd : 0,
                                  hasAdd && withAlpha ? t.aAdd : 0})));
    // The add flag comes first although the add terms follow the multipliers.
    w.flag(hasAdd);
    w.flag(hasMult);
    w.ub(4, bits);
    if (hasMult) {
        w.sb(bits, t.rMult);
        w.sb(bits, t.gMult);
        w.sb(bits, t.bMult);
        if (withAlpha) {
            w.sb(bits, t.aMult);
        }
    }
    if (hasAdd) {
        w.sb(bits, t.rAdd);
        w.sb(bits, t.gAdd);
        w.sb(bits, t.bAdd);
        if (withAlpha) {
            w.sb(bits, t.aAdd);
        }
    }
    w.align();
}

void writeRgb(BitWriter& w, Rgba c) {
    w.u8(c.r);
    w.u8(c.g);
    w.u8(c.b);
}

void writeRgba(BitWriter& w, Rgba c) {
    writeRgb(w, c);
    w.u8(c.a);
}

} // namespace swf
