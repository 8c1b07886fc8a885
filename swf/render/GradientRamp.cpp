/*
 * Builds a 256-entry colour table from gradient stops. Stops that share a ratio are first moved
 * apart, then each entry is interpolated between its neighbouring stops, colour transformed and
 * premultiplied, in that order. The opaque flag survives only if every transformed entry has alpha
 * 255.
 */
#include "swf/render/GradientRamp.h"

#include "swf/render/PixelMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace swf::render {

namespace {

double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double toSrgb(double c) {
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// Ramp entries between two stops truncate, as the reference player's do.
std::uint8_t toByte(double v) {
    // The small nudge keeps a result such as 127.9999999999, meant to be 128, from being cut to
    // 127.
    return static_cast<std::uint8_t>(std::clamp(std::floor(v + 1e-9), 0.0, 255.0));
}

Rgba mix(Rgba a, Rgba b, double t, Interpolation interpolation) {
    auto channel = [&](std::uint8_t x, std::uint8_t y) -> std::uint8_t {
        if (interpolation == Interpolation::LinearRgb) {
            const double lx = toLinear(x / 255.0);
            const double ly = toLinear(y / 255.0);
            // Mixing 0 and 255 halfway gives 187 here, against 127 by the plain route below. Alpha
            // takes the plain route in both modes.
            return toByte(toSrgb(lx + (ly - lx) * t) * 255.0);
        }
        return toByte(x + (y - x) * t);
    };
    return Rgba{channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b),
                toByte(a.a + (b.a - a.a) * t)};
}

// Needs at least one stop, which build() ensures. For stops at 100 and 200, ratio 150 gives t =
// 0.5.
Rgba colorAt(std::span<const GradientStop> stops, int ratio, Interpolation interpolation) {
    if (ratio <= stops.front().ratio) {
        return stops.front().color;
    }
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const auto& left = stops[i - 1];
        const auto& right = stops[i];
        if (ratio <= right.ratio) {
            const int span = right.ratio - left.ratio;
            const double t = span > 0 ? static_cast<double>(ratio - left.ratio) / span : 1.0;
            return mix(left.color, right.color, t, interpolation);
        }
    }
    return stops.back().color;
}

} // namespace

GradientRamp GradientRamp::build(std::span<const GradientStop> stops, Interpolation interpolation,
                                 const ColorTransform& transform) {
    GradientRamp ramp;
    if (stops.empty()) {
        ramp.opaque = false; // nothing to show: every entry stays transparent
        return ramp;
    }
    // Each stop at the ratio of the one before still gets its own entry:
    // it moves one step on.
    std::vector<GradientStop> spread(stops.begin(), stops.end());
    // Equality is tested on the original ratios but the step is taken from the moved ones, so 10,
    // 10, 10 becomes 10, 11, 12. At 255 there is no room left and the stop stays.
    for (std::size_t i = 1; i < spread.size(); ++i)
        if (stops[i].ratio == stops[i - 1].ratio && spread[i - 1].ratio < 255)
            spread[i].ratio = static_cast<std::uint8_t>(spread[i - 1].ratio + 1);
    for (int i = 0; i < 256; ++i) {
        const Rgba color = transform.apply(colorAt(spread, i, interpolation));
        ramp.colors[static_cast<std::size_t>(i)] = premultiply(color);
        ramp.opaque = ramp.opaque && color.a == 255;
    }
    return ramp;
}

} // namespace swf::render
