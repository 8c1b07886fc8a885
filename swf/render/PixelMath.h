#pragma once
// Arithmetic on premultiplied 0xAARRGGBB pixels.

#include "swf/format/Geometry.h"
#include "swf/render/Surface.h"

#include <cstdint>

namespace swf::render {

inline constexpr std::uint32_t alphaOf(Pixel p) {
    return p >> 24;
}

// x * a / 255 for every byte of `p` at once, rounded.
inline constexpr Pixel scalePixel(Pixel p, std::uint32_t a) {
    std::uint32_t rb = (p & 0x00ff00ffu) * a + 0x00800080u;
    std::uint32_t ag = ((p >> 8) & 0x00ff00ffu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ag;
}

// p * cover / 256 for every byte, rounded; cover is 0..256.
inline constexpr Pixel coverPixel(Pixel p, std::uint32_t cover) {
    const std::uint32_t rb = (((p & 0x00ff00ffu) * cover + 0x00800080u) >> 8) & 0x00ff00ffu;
    const std::uint32_t ag = (((p >> 8) & 0x00ff00ffu) * cover + 0x00800080u) & 0xff00ff00u;
    return rb | ag;
}

// Source over destination, both premultiplied.
inline constexpr Pixel blendOver(Pixel dst, Pixel src) {
    const std::uint32_t a = alphaOf(src);
    if (a == 255) {
        return src;
    }
    if (a == 0) {
        return dst;
    }
    return src + scalePixel(dst, 255 - a);
}

// blendOver along a row, without branches so that it vectorises.
inline void blendOverRow(Pixel* dst, const Pixel* src, int n) {
    for (int i = 0; i < n; ++i) {
        const Pixel under = dst[i];
        const Pixel over = src[i];
        const Pixel blended = over + scalePixel(under, 255 - alphaOf(over));
        dst[i] = alphaOf(over) == 0 ? under : blended; // blended is over itself at 255
    }
}

inline constexpr Pixel premultiply(Rgba c) {
    const std::uint32_t a = c.a;
    auto mul = [a](std::uint32_t v) {
        const std::uint32_t t = v * a + 128;
        return (t + (t >> 8)) >> 8;
    };
    return (a << 24) | (mul(c.r) << 16) | (mul(c.g) << 8) | mul(c.b);
}

inline constexpr Rgba unpremultiply(Pixel p) {
    const std::uint32_t a = alphaOf(p);
    if (a == 0) {
        return Rgba{0, 0, 0, 0};
    }
    auto div = [a](std::uint32_t v) {
        const std::uint32_t x = (v * 255 + a / 2) / a;
        return static_cast<std::uint8_t>(x > 255 ? 255 : x);
    };
    return Rgba{div((p >> 16) & 0xff), div((p >> 8) & 0xff), div(p & 0xff),
                static_cast<std::uint8_t>(a)};
}

// A colour transform works on straight colour; premultiplied pixels are
// unpacked around it.
inline Pixel transformPixel(const ColorTransform& transform, Pixel p) {
    return premultiply(transform.apply(unpremultiply(p)));
}

} // namespace swf::render
