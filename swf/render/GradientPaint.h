#pragma once
// Linear, radial and focal gradients.

#include "swf/format/Geometry.h"
#include "swf/format/Shape.h"
#include "swf/render/GradientRamp.h"
#include "swf/render/Paint.h"
#include "swf/render/RowPositions.h"

namespace swf::render {

enum class GradientGeometry { Linear, Radial, Focal };

// Colours from a ramp by position in gradient space, the square from -16384
// to 16384 on both axes. Linear runs along x from the left side (ratio 0) to
// the right side (255); radial runs from the centre to the inscribed circle;
// focal runs from the focal point (focalPoint * 16384, 0) to that circle.
// Outside 0..1 the spread mode pads, repeats or reflects.
class GradientPaint final : public Paint {
  public:
    // `deviceToGradient` maps device pixel coordinates into gradient space.
    GradientPaint(const GradientRamp& ramp, GradientGeometry geometry, SpreadMode spread,
                  double focalPoint, const Matrix& deviceToGradient);

    void shade(int x, int y, int n, Pixel* out) const override;

  private:
    template <GradientGeometry Geometry>
    void shadeAs(RowLine gx, RowLine gy, int n, Pixel* out) const;
    template <GradientGeometry Geometry, SpreadMode Spread>
    void shadeSpread(RowLine gx, RowLine gy, int n, Pixel* out) const;

    GradientRamp ramp_;
    GradientGeometry geometry_;
    SpreadMode spread_;
    double focal_;
    Matrix toGradient_;
};

} // namespace swf::render
