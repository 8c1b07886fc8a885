#pragma once
// Quadratic curves as chains of straight segments.

#include <algorithm>
#include <cmath>

namespace swf::render {

// How many equal steps in t keep a quadratic within `tolerance` of its chords:
// the chord error over a step h is |p0 - 2c + p1| * h^2 / 4.
inline int quadraticSteps(double x0, double y0, double cx, double cy, double x1, double y1,
                          double tolerance) {
    const double ddx = x0 - 2.0 * cx + x1;
    const double ddy = y0 - 2.0 * cy + y1;
    const double bend = std::sqrt(ddx * ddx + ddy * ddy);
    const double steps = std::ceil(std::sqrt(bend / (4.0 * std::max(tolerance, 1e-3))));
    return static_cast<int>(std::clamp(steps, 1.0, 1000.0));
}

// Calls emit(x, y) for the points after the start, ending with (x1, y1).
template <typename Emit>
void flattenQuadratic(double x0, double y0, double cx, double cy, double x1, double y1,
                      double tolerance, Emit&& emit) {
    const int steps = quadraticSteps(x0, y0, cx, cy, x1, y1, tolerance);
    for (int i = 1; i < steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double u = 1.0 - t;
        emit(u * u * x0 + 2.0 * u * t * cx + t * t * x1,
             u * u * y0 + 2.0 * u * t * cy + t * t * y1);
    }
    emit(x1, y1);
}

} // namespace swf::render
