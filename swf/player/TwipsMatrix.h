#pragma once
// Transforms the way the player computes them for scripts: factors in single
// precision, translations in whole twips, and every result rounded to the
// nearest twip (halves to even). Bounds, coordinate changes and hit tests
// that scripts see come out of this arithmetic to the last twip.

#include "swf/format/Geometry.h"

#include <optional>

namespace swf {

struct TwipsMatrix {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    Twips tx = 0;
    Twips ty = 0;

    static TwipsMatrix from(const Matrix& m);

    // The transform that applies `inner` first and then this one.
    TwipsMatrix operator*(const TwipsMatrix& inner) const;
    Point apply(Point p) const;
    // Nothing when the matrix flattens the plane.
    std::optional<TwipsMatrix> inverse() const;
};

// Nearest whole twip, halves to even; NaN and infinities give 0, values past
// the range the smallest integer.
Twips roundTwips(float value);

} // namespace swf
