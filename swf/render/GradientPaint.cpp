#include "swf/render/GradientPaint.h"

#include <algorithm>
#include <cmath>

namespace swf::render {

namespace {

constexpr double kHalfSide = 16384.0;
// A focal point on the circle itself has no defined ratio beyond it.
constexpr double kMaxFocal = 0.998;

} // namespace

GradientPaint::GradientPaint(const GradientRamp& ramp, GradientGeometry geometry, SpreadMode spread,
                             double focalPoint, const Matrix& deviceToGradient)
    : ramp_(ramp), geometry_(geometry), spread_(spread),
      focal_(std::clamp(focalPoint, -kMaxFocal, kMaxFocal)), toGradient_(deviceToGradient) {}

Pixel GradientPaint::colorAt(double t) const {
    if (!std::isfinite(t)) {
        t = 1.0;
    }
    switch (spread_) {
    case SpreadMode::Pad:
        break;
    case SpreadMode::Repeat:
        t -= std::floor(t);
        break;
    case SpreadMode::Reflect:
        t = std::fabs(t - 2.0 * std::floor(t * 0.5));
        if (t > 1.0) {
            t = 2.0 - t;
        }
        break;
    }
    const double index = std::clamp(t * 256.0, 0.0, 255.0);
    return ramp_.colors[static_cast<std::size_t>(index)];
}

// Where the point lies between the focal point (0) and the circle (1), along
// the ray from the focal point through it.
double GradientPaint::focalRatio(double gx, double gy) const {
    const double dx = gx / kHalfSide - focal_;
    const double dy = gy / kHalfSide;
    const double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared == 0.0) {
        return 0.0;
    }
    const double along = focal_ * dx; // focal point (f, 0) dotted with the offset
    const double root = std::sqrt(along * along + lengthSquared * (1.0 - focal_ * focal_));
    return lengthSquared / (root - along);
}

void GradientPaint::shade(int x, int y, int n, Pixel* out) const {
    const double px = x + 0.5;
    const double py = y + 0.5;
    double gx = toGradient_.a * px + toGradient_.c * py + toGradient_.tx;
    double gy = toGradient_.b * px + toGradient_.d * py + toGradient_.ty;
    const double stepX = toGradient_.a;
    const double stepY = toGradient_.b;
    for (int i = 0; i < n; ++i) {
        double t = 0.0;
        switch (geometry_) {
        case GradientGeometry::Linear:
            t = (gx + kHalfSide) / (2.0 * kHalfSide);
            break;
        case GradientGeometry::Radial:
            t = std::sqrt(gx * gx + gy * gy) / kHalfSide;
            break;
        case GradientGeometry::Focal:
            t = focalRatio(gx, gy);
            break;
        }
        out[i] = colorAt(t);
        gx += stepX;
        gy += stepY;
    }
}

} // namespace swf::render
