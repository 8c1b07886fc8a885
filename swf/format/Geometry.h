#pragma once
// Coordinates, transforms and colours as the movie format stores them.

#include <cstdint>

namespace swf {

// Twentieths of a pixel: the unit of every coordinate in a movie.
using Twips = std::int32_t;
inline constexpr Twips kTwipsPerPixel = 20;

struct Point {
    Twips x = 0;
    Twips y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// An axis-aligned box in twips. A box whose min exceeds its max is empty.
struct Rect {
    Twips xMin = 0;
    Twips xMax = 0;
    Twips yMin = 0;
    Twips yMax = 0;

    bool empty() const { return xMax < xMin || yMax < yMin; }
    Twips width() const { return xMax - xMin; }
    Twips height() const { return yMax - yMin; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty. a..d are plain factors (the file's
// 16.16 values already converted); tx, ty are in twips.
struct Matrix {
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
    double tx = 0.0;
    double ty = 0.0;

    static Matrix identity() { return {}; }
    static Matrix translate(double x, double y) { return {1.0, 0.0, 0.0, 1.0, x, y}; }
    static Matrix scale(double sx, double sy) { return {sx, 0.0, 0.0, sy, 0.0, 0.0}; }

    // The transform that applies `inner` first and then this one.
    Matrix operator*(const Matrix& inner) const;
    void apply(double x, double y, double& outX, double& outY) const;
    double determinant() const { return a * d - b * c; }
    // False (and `out` untouched) when the matrix is singular.
    bool invert(Matrix& out) const;
    friend bool operator==(const Matrix&, const Matrix&) = default;
};

// Per-channel colour change in the format's 8.8 fixed form:
// out = clamp(in * mult / 256 + add). Identity is mult 256, add 0.
struct ColorTransform {
    std::int16_t rMult = 256;
    std::int16_t gMult = 256;
    std::int16_t bMult = 256;
    std::int16_t aMult = 256;
    std::int16_t rAdd = 0;
    std::int16_t gAdd = 0;
    std::int16_t bAdd = 0;
    std::int16_t aAdd = 0;

    static ColorTransform identity() { return {}; }
    bool isIdentity() const { return *this == ColorTransform{}; }
    // The transform that applies `inner` first and then this one.
    ColorTransform operator*(const ColorTransform& inner) const;
    Rgba apply(Rgba in) const;
    friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

} // namespace swf
