/*
 * Affine arithmetic that keeps the four factors as floats and each translation as a whole twip.
 * Products and mapped points round only the part that went through the factors, then add the outer
 * translation as an integer, so its low digits are not lost to float precision.
 */
#include "swf/player/TwipsMatrix.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace swf {

Twips roundTwips(float value) {
    if (!std::isfinite(value))
        return 0;
    // The cast below is undefined for values outside the integer range, so they are caught first.
    if (value >= 2147483648.0f || value < -2147483648.0f)
        return std::numeric_limits<Twips>::min();
    // The default rounding mode rounds halves to even.
    return static_cast<Twips>(std::nearbyint(value));
}

TwipsMatrix TwipsMatrix::from(const Matrix& m) {
    return {static_cast<float>(m.a),
            static_cast<float>(m.b),
            static_cast<float>(m.c),
            static_cast<float>(m.d),
            roundTwips(static_cast<float>(m.tx)),
            roundTwips(static_cast<float>(m.ty))};
}

TwipsMatrix TwipsMatrix::operator*(const TwipsMatrix& inner) const {
    const float x = static_cast<float>(inner.tx);
    const float y = static_cast<float>(inner.ty);
    TwipsMatrix out;
    out.a = a * inner.a + c * inner.b;
    out.b = b * inner.a + d * inner.b;
    out.c = a * inner.c + c * inner.d;
    out.d = b * inner.c + d * inner.d;
    // The sum is taken unsigned so that it wraps: 2147483647 + 1 becomes -2147483648, where a
    // signed sum would be undefined.
    out.tx = static_cast<Twips>(static_cast<std::uint32_t>(roundTwips(a * x + c * y)) +
                                static_cast<std::uint32_t>(tx));
    out.ty = static_cast<Twips>(static_cast<std::uint32_t>(roundTwips(b * x + d * y)) +
                                static_cast<std::uint32_t>(ty));
    return out;
}

Point TwipsMatrix::apply(Point p) const {
    const float x = static_cast<float>(p.x);
    const float y = static_cast<float>(p.y);
    return {static_cast<Twips>(static_cast<std::uint32_t>(roundTwips(a * x + c * y)) +
                               static_cast<std::uint32_t>(tx)),
            static_cast<Twips>(static_cast<std::uint32_t>(roundTwips(b * x + d * y)) +
                               static_cast<std::uint32_t>(ty))};
}

std::optional<TwipsMatrix> TwipsMatrix::inverse() const {
    const float det = a * d - b * c;
    // Negating the comparison makes a NaN determinant give nothing too. Very small scales also
    // count as flat: 0.0003 both ways has determinant 9e-8, below the epsilon of about 1.19e-7.
    if (!(std::abs(det) > std::numeric_limits<float>::epsilon()))
        return std::nullopt;
    const float x = static_cast<float>(tx);
    const float y = static_cast<float>(ty);
    TwipsMatrix out;
    out.a = d / det;
    out.b = b / -det;
    out.c = c / -det;
    out.d = a / det;
    // With a = d = 2, b = c = 0 and tx = 10, det is 4 and 20 / -4 gives -5.
    out.tx = roundTwips((d * x - c * y) / -det);
    out.ty = roundTwips((b * x - a * y) / det);
    return out;
}

} // namespace swf
