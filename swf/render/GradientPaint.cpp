#include "swf/render/GradientPaint.h"

#include "swf/render/RowPositions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace swf::render {

namespace {

constexpr double kHalfSide = 16384.0;
// A focal point on the circle itself has no defined ratio beyond it.
constexpr double kMaxFocal = 0.998;
// Pixels worked out together: their positions are stepped one by one, then
// ratios and ramp indices come from passes the compiler can vectorise.
constexpr int kRun = 128;

// std::floor in plain arithmetic: adding and taking away 2^52 rounds to a
// whole number, and a rounding up is stepped back. From 2^52 on every double
// is whole already.
inline double floorOf(double t) {
    constexpr double kWhole = 4503599627370496.0; // 2^52
    const double shift = t < 0.0 ? -kWhole : kWhole;
    double rounded = (t + shift) - shift;
    rounded = rounded > t ? rounded - 1.0 : rounded;
    return std::fabs(t) < kWhole ? rounded : t;
}

// Ratios that overflowed or came out undefined show the end of the ramp.
inline double finiteRatio(double t) {
    return std::fabs(t) <= std::numeric_limits<double>::max() ? t : 1.0;
}

template <SpreadMode Spread> inline int rampIndex(double t) {
    t = finiteRatio(t);
    if constexpr (Spread == SpreadMode::Repeat) {
        t -= floorOf(t);
    } else if constexpr (Spread == SpreadMode::Reflect) {
        t = std::fabs(t - 2.0 * floorOf(t * 0.5));
        t = t > 1.0 ? 2.0 - t : t;
    }
    double index = t * 256.0;
    index = index < 0.0 ? 0.0 : index;
    index = index > 255.0 ? 255.0 : index;
    return static_cast<int>(index);
}

// Where the point lies between the focal point (0) and the circle (1), along
// the ray from the focal point through it. `rest` is 1 - focal².
inline double focalRatio(double gx, double gy, double focal, double rest) {
    const double dx = gx / kHalfSide - focal;
    const double dy = gy / kHalfSide;
    const double lengthSquared = dx * dx + dy * dy;
    const double along = focal * dx; // focal point (f, 0) dotted with the offset
    const double root = std::sqrt(along * along + lengthSquared * rest);
    return lengthSquared == 0.0 ? 0.0 : lengthSquared / (root - along);
}

} // namespace

GradientPaint::GradientPaint(const GradientRamp& ramp, GradientGeometry geometry, SpreadMode spread,
                             double focalPoint, const Matrix& deviceToGradient)
    : ramp_(ramp), geometry_(geometry), spread_(spread),
      focal_(std::clamp(focalPoint, -kMaxFocal, kMaxFocal)), toGradient_(deviceToGradient) {
    if (ramp_.opaque) {
        setOpaque();
    }
}

void GradientPaint::shade(int x, int y, int n, Pixel* out) const {
    const auto [gx, gy] = rowLinesOf(toGradient_, x, y);
    switch (geometry_) {
    case GradientGeometry::Linear:
        shadeAs<GradientGeometry::Linear>(gx, gy, n, out);
        break;
    case GradientGeometry::Radial:
        shadeAs<GradientGeometry::Radial>(gx, gy, n, out);
        break;
    case GradientGeometry::Focal:
        shadeAs<GradientGeometry::Focal>(gx, gy, n, out);
        break;
    }
}

template <GradientGeometry Geometry>
void GradientPaint::shadeAs(RowLine gx, RowLine gy, int n, Pixel* out) const {
    switch (spread_) {
    case SpreadMode::Pad:
        shadeSpread<Geometry, SpreadMode::Pad>(gx, gy, n, out);
        break;
    case SpreadMode::Repeat:
        shadeSpread<Geometry, SpreadMode::Repeat>(gx, gy, n, out);
        break;
    case SpreadMode::Reflect:
        shadeSpread<Geometry, SpreadMode::Reflect>(gx, gy, n, out);
        break;
    }
}

template <GradientGeometry Geometry, SpreadMode Spread>
void GradientPaint::shadeSpread(RowLine gx, RowLine gy, int n, Pixel* out) const {
    constexpr bool kLinear = Geometry == GradientGeometry::Linear;
    if (kLinear && gx.across == 0.0) {
        // Every pixel of the row lies across the gradient at the same place.
        const double t = (gx.at(gx.next) + kHalfSide) / (2.0 * kHalfSide);
        std::fill_n(out, n, ramp_.colors[static_cast<std::size_t>(rampIndex<Spread>(t))]);
        return;
    }
    const double rest = 1.0 - focal_ * focal_;
    double xs[kRun];
    double ys[kRun];
    int indices[kRun];
    for (int done = 0; done < n; done += kRun) {
        const int count = std::min(kRun, n - done);
        if constexpr (kLinear) {
            rowPositions(gx, count, xs);
        } else {
            rowPositions(gx, gy, count, xs, ys);
        }
        for (int i = 0; i < count; ++i) {
            double t = 0.0;
            if constexpr (kLinear) {
                t = (xs[i] + kHalfSide) / (2.0 * kHalfSide);
            } else if constexpr (Geometry == GradientGeometry::Radial) {
                t = std::sqrt(xs[i] * xs[i] + ys[i] * ys[i]) / kHalfSide;
            } else {
                t = focalRatio(xs[i], ys[i], focal_, rest);
            }
            indices[i] = rampIndex<Spread>(t);
        }
        for (int i = 0; i < count; ++i) {
            out[done + i] = ramp_.colors[static_cast<std::size_t>(indices[i])];
        }
    }
}

} // namespace swf::render
