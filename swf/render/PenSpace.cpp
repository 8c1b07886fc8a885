/*
 * Decides whether a stroke has to be outlined in the shape's own units, and with what width and
 * tolerance there. One helper filters out transforms under which a round pen stays round; the
 * other measures the extreme stretches of the rest, which set the limits in pen units.
 */
#include "swf/render/PenSpace.h"

#include <algorithm>
#include <cmath>

namespace swf::render {

namespace {

bool keepsProportions(const Matrix& m) {
    const double xScale = std::hypot(m.a, m.b);
    const double yScale = std::hypot(m.c, m.d);
    const double skew = m.a * m.c + m.b * m.d;
    const double largest = std::max(xScale, yScale);
    return std::fabs(xScale - yScale) <= 1e-3 * largest &&
           std::fabs(skew) <= 1e-3 * largest * largest;
}

// The least and greatest stretch of a 2 x 2 linear map (its singular values).
void stretches(const Matrix& m, double& least, double& greatest) {
    // With stretches s and t, sum is s² + t² and det is ±s·t, so root is their difference of
    // squares; the clamps absorb rounding below zero.
    const double sum = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
    const double det = m.determinant();
    const double root = std::sqrt(std::max(sum * sum - 4.0 * det * det, 0.0));
    least = std::sqrt(std::max((sum - root) * 0.5, 0.0));
    greatest = std::sqrt(std::max((sum + root) * 0.5, 0.0));
}

} // namespace

std::optional<PenSpace> penSpaceFor(const LineStyle& line, const Matrix& toDevice, double tolerance,
                                    double stageScale) {
    if (line.noHScale != line.noVScale || line.width <= 0 || keepsProportions(toDevice))
        return std::nullopt;
    PenSpace pen;
    pen.toDevice = Matrix{toDevice.a, toDevice.b, toDevice.c, toDevice.d, 0.0, 0.0};
    if (!pen.toDevice.invert(pen.fromDevice))
        return std::nullopt;
    double least = 0.0;
    double greatest = 0.0;
    stretches(pen.toDevice, least, greatest);
    // Phrased as a negation so that a NaN stretch is refused too.
    if (!(least > 0.0) || !std::isfinite(greatest))
        return std::nullopt;
    double width = line.width;
    if (line.noHScale) // and noVScale: the width at the stage's scale
        width = line.width * stageScale;
    // At its thinnest a pen of width w covers w * least pixels: with least 0.05 the floor is 20
    // units, one pixel.
    pen.width = std::max(width, 1.0 / least);
    pen.tolerance = tolerance / greatest;
    return pen;
}

} // namespace swf::render
