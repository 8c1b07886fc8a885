#include "swf/player/ScriptTransform.h"

#include <cmath>
#include <numbers>

namespace swf {

namespace {

double radians(double degrees) {
    return degrees * (std::numbers::pi / 180.0);
}

ScaleRotation decompose(const Matrix& m) {
    // The x axis maps to (a, b), the y axis to (c, d). Their lengths are the
    // scales; the x axis' turn is the rotation, and how much further the y
    // axis turned is a skew scripts cannot see but must not lose.
    ScaleRotation out;
    out.xscale = std::hypot(m.a, m.b);
    out.yscale = std::hypot(m.c, m.d);
    const double turnX = std::atan2(m.b, m.a);
    out.rotation = turnX * (180.0 / std::numbers::pi);
    out.skew = std::atan2(-m.c, m.d) - turnX;
    return out;
}

// NaN, which a kept value may hold, counts as zero in the matrix.
double orZero(double value) {
    return std::isnan(value) ? 0.0 : value;
}

// The player keeps a matrix's factors in single precision.
double single(double value) {
    return static_cast<float>(value);
}

} // namespace

const ScaleRotation& scaleRotationOf(DisplayObject& object) {
    if (!object.scaleRotation)
        object.scaleRotation = decompose(object.placement.matrix);
    return *object.scaleRotation;
}

void setXScale(DisplayObject& object, double factor) {
    ScaleRotation kept = scaleRotationOf(object);
    kept.xscale = factor;
    const double turn = radians(orZero(kept.rotation));
    object.placement.matrix.a = single(std::cos(turn) * orZero(factor));
    object.placement.matrix.b = single(std::sin(turn) * orZero(factor));
    object.scaleRotation = kept;
    object.transformedByScript = true;
}

void setYScale(DisplayObject& object, double factor) {
    ScaleRotation kept = scaleRotationOf(object);
    kept.yscale = factor;
    const double turn = radians(orZero(kept.rotation)) + kept.skew;
    object.placement.matrix.c = single(-std::sin(turn) * orZero(factor));
    object.placement.matrix.d = single(std::cos(turn) * orZero(factor));
    object.scaleRotation = kept;
    object.transformedByScript = true;
}

void setRotation(DisplayObject& object, double degrees) {
    ScaleRotation kept = scaleRotationOf(object);
    kept.rotation = degrees;
    object.transformedByScript = true;
    object.scaleRotation = kept;
    if (std::isnan(degrees))
        return;
    const double turnX = radians(degrees);
    const double turnY = turnX + kept.skew;
    Matrix& m = object.placement.matrix;
    m.a = single(kept.xscale * std::cos(turnX));
    m.b = single(kept.xscale * std::sin(turnX));
    m.c = single(-kept.yscale * std::sin(turnY));
    m.d = single(kept.yscale * std::cos(turnY));
}

double normalizedDegrees(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    if (degrees < -180.0)
        degrees += 360.0;
    else if (degrees > 180.0)
        degrees -= 360.0;
    return degrees;
}

} // namespace swf
