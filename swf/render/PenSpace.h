#pragma once
// Strokes under a transform that stretches or shears: the reference player
// draws the stroke in the shape's own space and transforms its outline, so a
// line thins and thickens with the shape. A pen space says how.

#include "swf/format/Geometry.h"
#include "swf/format/Shape.h"

#include <optional>

namespace swf::render {

struct PenSpace {
    Matrix toDevice;        // linear part of the shape's transform
    Matrix fromDevice;      // its inverse
    double width = 0.0;     // stroke width in pen units
    double tolerance = 0.0; // curve tolerance in pen units
};

// Nothing for transforms that keep angles and proportions (the device-space
// stroke is then exact), for strokes that scale in one direction only, and
// for singular transforms. A stroke that ignores scaling is still stretched
// with its shape, from its width at the stage's scale. The width never falls
// below one device pixel across. `stageScale` is device pixels per stage pixel.
std::optional<PenSpace> penSpaceFor(const LineStyle& line, const Matrix& toDevice, double tolerance,
                                    double stageScale);

} // namespace swf::render
