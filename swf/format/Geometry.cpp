/*
 * Composes, applies and inverts 2D matrices and composes and applies 8.8 fixed-point colour
 * transforms. In both products the right-hand operand acts first, so a parent's transform goes on
 * the left of its child's. Matrices work in doubles without rounding, while colour results are
 * truncated to integers and clamped.
 */
#include "swf/format/Geometry.h"

#include <algorithm>

namespace swf {

Matrix Matrix::operator*(const Matrix& inner) const {
    Matrix m;
    m.a = a * inner.a + c * inner.b;
    m.b = b * inner.a + d * inner.b;
    m.c = a * inner.c + c * inner.d;
    m.d = b * inner.c + d * inner.d;
    // The inner offset passes through this matrix's factors before this offset is added: scale(2,
    // 2) * translate(10, 0) gives tx = 20, not 10.
    m.tx = a * inner.tx + c * inner.ty + tx;
    m.ty = b * inner.tx + d * inner.ty + ty;
    return m;
}

void Matrix::apply(double x, double y, double& outX, double& outY) const {
    outX = a * x + c * y + tx;
    outY = b * x + d * y + ty;
}

bool Matrix::invert(Matrix& out) const {
    const double det = determinant();
    if (det == 0.0) {
        return false;
    }
    Matrix m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // The inverse offset is the old one sent through the inverted factors and negated, so m.a to
    // m.d must be set first. Working in a local also lets `out` be this same matrix.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    out = m;
    return true;
}

namespace {

std::int16_t clampToInt16(std::int64_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, INT16_MIN, INT16_MAX));
}

std::int16_t combinedMult(std::int16_t outer, std::int16_t inner) {
    // Two 8.8 factors multiply to 16 fraction bits, and the division brings that back to 8: 128 *
    // 128 / 256 = 64, a half of a half being a quarter.
    return clampToInt16((std::int64_t{outer} * inner) / 256);
}

std::int16_t combinedAdd(std::int16_t outerMult, std::int16_t outerAdd, std::int16_t innerAdd) {
    // With outerMult 128, outerAdd 10 and innerAdd 100 the result is 50 + 10 = 60.
    return clampToInt16((std::int64_t{innerAdd} * outerMult) / 256 + outerAdd);
}

std::uint8_t applyChannel(std::uint8_t value, std::int16_t mult, std::int16_t add) {
    // Division truncates toward zero, so 255 at mult 128 gives 127. The clamp comes after the add,
    // letting a negative add offset a mult above 256.
    const int v = (int{value} * mult) / 256 + add;
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

} // namespace

ColorTransform ColorTransform::operator*(const ColorTransform& inner) const {
    ColorTransform t;
    t.rMult = combinedMult(rMult, inner.rMult);
    t.gMult = combinedMult(gMult, inner.gMult);
    t.bMult = combinedMult(bMult, inner.bMult);
    t.aMult = combinedMult(aMult, inner.aMult);
    t.rAdd = combinedAdd(rMult, rAdd, inner.rAdd);
    t.gAdd = combinedAdd(gMult, gAdd, inner.gAdd);
    t.bAdd = combinedAdd(bMult, bAdd, inner.bAdd);
    t.aAdd = combinedAdd(aMult, aAdd, inner.aAdd);
    return t;
}

Rgba ColorTransform::apply(Rgba in) const {
    return {applyChannel(in.r, rMult, rAdd), applyChannel(in.g, gMult, gAdd),
            applyChannel(in.b, bMult, bAdd), applyChannel(in.a, aMult, aAdd)};
}

} // namespace swf
