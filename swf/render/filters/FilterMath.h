#pragma once
// Per-pixel arithmetic shared by the shadow, glow and bevel filters: colours
// as premultiplied floats in 0..1 while a pixel is worked on.

#include "swf/format/Geometry.h"
#include "swf/render/Surface.h"
#include "swf/render/filters/FilterParams.h"

#include <algorithm>
#include <cmath>

namespace swf::render::filter_math {

struct Color4 {
    float r = 0, g = 0, b = 0, a = 0;

    Color4 operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    Color4 operator+(const Color4& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
};

inline Color4 fromPixel(Pixel p) {
    constexpr float k = 1.0f / 255.0f;
    return {static_cast<float>((p >> 16) & 0xff) * k, static_cast<float>((p >> 8) & 0xff) * k,
            static_cast<float>(p & 0xff) * k, static_cast<float>(p >> 24) * k};
}

inline Pixel toPixel(const Color4& c) {
    auto byte = [](float v) {
        return static_cast<Pixel>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    const Pixel a = byte(c.a);
    return (a << 24) | (std::min(byte(c.r), a) << 16) | (std::min(byte(c.g), a) << 8) |
           std::min(byte(c.b), a);
}

// A straight colour with its alpha, premultiplied.
inline Color4 premultiplied(Rgba c) {
    constexpr float k = 1.0f / 255.0f;
    const float a = static_cast<float>(c.a) * k;
    return {static_cast<float>(c.r) * k * a, static_cast<float>(c.g) * k * a,
            static_cast<float>(c.b) * k * a, a};
}

inline float saturate(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// Strength is kept to the range the reference allows.
inline float usableStrength(float strength) {
    return std::isfinite(strength) ? std::clamp(strength, 0.0f, 255.0f) : 0.0f;
}

// Where a shadow or bevel lands: `distance` along `angle`, in whole pixels.
struct Offset {
    int dx = 0;
    int dy = 0;
};

inline Offset offsetOf(float angle, float distance, float scale) {
    if (!std::isfinite(angle) || !std::isfinite(distance) || !std::isfinite(scale))
        return {};
    const double d = std::clamp(static_cast<double>(distance) * scale, -4096.0, 4096.0);
    return {static_cast<int>(std::lround(std::cos(angle) * d)),
            static_cast<int>(std::lround(std::sin(angle) * d))};
}

// A bevel's or gradient filter's colour over, under or instead of the
// object: outer draws only outside the object, inner only inside it, full on
// both sides; knockout leaves the object out.
inline Color4 composeOnSide(BevelType type, bool knockout, const Color4& glow,
                            const Color4& source) {
    switch (type) {
    case BevelType::Full:
        return knockout ? glow : source * (1.0f - glow.a) + glow;
    case BevelType::Inner:
        return knockout ? glow * source.a : glow * source.a + source * (1.0f - glow.a * source.a);
    case BevelType::Outer:
        break;
    }
    const Color4 outside = glow * (1.0f - source.a);
    return knockout ? outside : outside + source;
}

} // namespace swf::render::filter_math
