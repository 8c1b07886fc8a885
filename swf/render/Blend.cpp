/*
 * Combines two premultiplied pixels under a blend mode, and whole surfaces by doing so pixel by
 * pixel. Normal and Layer go straight to the integer blendOver. The other modes turn both pixels
 * into fractions, mix them in floating point and are packed back into bytes at the end, so the
 * formulas in between may leave 0..1 and rely on that last step to clamp.
 */
#include "swf/render/Blend.h"

#include "swf/render/PixelMath.h"

#include <algorithm>
#include <cmath>

namespace swf::render {

namespace {

// Premultiplied colour as fractions: r, g, b already multiplied by a.
struct Fraction {
    double r, g, b, a;
};

Fraction toFraction(Pixel p) {
    return {((p >> 16) & 0xff) / 255.0, ((p >> 8) & 0xff) / 255.0, (p & 0xff) / 255.0,
            alphaOf(p) / 255.0};
}

Pixel toPixel(Fraction f) {
    auto byte = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    };
    const std::uint32_t a = byte(f.a);
    auto channel = [&](double v) { return std::min(byte(v), a); };
    return (a << 24) | (channel(f.r) << 16) | (channel(f.g) << 8) | channel(f.b);
}

// A separable mode on straight colours (backdrop b, source s), 0..1.
double separable(BlendMode mode, double b, double s) {
    switch (mode) {
    case BlendMode::Multiply:
        return b * s;
    case BlendMode::Screen:
        return b + s - b * s;
    case BlendMode::Lighten:
        return std::max(b, s);
    case BlendMode::Darken:
        return std::min(b, s);
    case BlendMode::Difference:
        return std::fabs(b - s);
    case BlendMode::Overlay:
        // Both branches give s at b = 0.5, so there is no jump where they meet. HardLight is the
        // same formula with the choice made on s.
        return b <= 0.5 ? 2.0 * b * s : 1.0 - 2.0 * (1.0 - b) * (1.0 - s);
    case BlendMode::HardLight:
        return s <= 0.5 ? 2.0 * b * s : 1.0 - 2.0 * (1.0 - b) * (1.0 - s);
    default:
        return s;
    }
}

// cs (1 - ab) + cb (1 - as) + as ab B(Cb, Cs), on premultiplied channels.
double mixChannel(BlendMode mode, double cb, double ab, double cs, double as) {
    const double straightB = ab > 0.0 ? cb / ab : 0.0;
    const double straightS = as > 0.0 ? cs / as : 0.0;
    return cs * (1.0 - ab) + cb * (1.0 - as) + as * ab * separable(mode, straightB, straightS);
}

Fraction blend(BlendMode mode, Fraction b, Fraction s) {
    switch (mode) {
    case BlendMode::Add:
        return {b.r + s.r, b.g + s.g, b.b + s.b, b.a + s.a};
    case BlendMode::Subtract:
        return {b.r - s.r, b.g - s.g, b.b - s.b, b.a};
    // Only the layer's alpha counts here, not its colour. At full cover a channel becomes b.a -
    // b.r, which stays within the backdrop's alpha.
    case BlendMode::Invert:
        // The backdrop turns to its negative where the layer covers it.
        return {b.r + s.a * (b.a - 2.0 * b.r), b.g + s.a * (b.a - 2.0 * b.g),
                b.b + s.a * (b.a - 2.0 * b.b), b.a};
    case BlendMode::Alpha:
        // Colours are premultiplied, so they must shrink by the same factor as alpha.
        return {b.r * s.a, b.g * s.a, b.b * s.a, b.a * s.a};
    case BlendMode::Erase:
        return {b.r * (1.0 - s.a), b.g * (1.0 - s.a), b.b * (1.0 - s.a), b.a * (1.0 - s.a)};
    case BlendMode::Multiply:
    case BlendMode::Screen:
    case BlendMode::Lighten:
    case BlendMode::Darken:
    case BlendMode::Difference:
    case BlendMode::Overlay:
    case BlendMode::HardLight:
        // Alpha is the union of both covers: 0.5 and 0.5 give 0.75.
        return {mixChannel(mode, b.r, b.a, s.r, s.a), mixChannel(mode, b.g, b.a, s.g, s.a),
                mixChannel(mode, b.b, b.a, s.b, s.a), s.a + b.a - s.a * b.a};
    case BlendMode::Normal:
    case BlendMode::Layer:
        break;
    }
    return {s.r + b.r * (1.0 - s.a), s.g + b.g * (1.0 - s.a), s.b + b.b * (1.0 - s.a),
            s.a + b.a * (1.0 - s.a)};
}

} // namespace

Pixel blendPixel(BlendMode mode, Pixel backdrop, Pixel layer) {
    if (mode == BlendMode::Normal || mode == BlendMode::Layer)
        return blendOver(backdrop, layer);
    // A transparent layer pixel leaves every mode's backdrop as it is.
    if (alphaOf(layer) == 0)
        return backdrop;
    return toPixel(blend(mode, toFraction(backdrop), toFraction(layer)));
}

void blendLayer(Surface& target, const Surface& layer, BlendMode mode) {
    // The loop uses the same x and y in both surfaces, so a layer of another size is ignored and
    // the target stays unchanged.
    if (target.width != layer.width || target.height != layer.height)
        return;
    const PictureRect part = target.drawnPart();
    for (int y = part.top; y < part.bottom; ++y) {
        Pixel* dst = target.row(y);
        const Pixel* src = layer.row(y);
        for (int x = part.left; x < part.right; ++x)
            dst[x] = blendPixel(mode, dst[x], src[x]);
    }
}

} // namespace swf::render
