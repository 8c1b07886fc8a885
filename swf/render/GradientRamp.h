#pragma once
// The 256 colours a gradient passes through.

#include "swf/format/Geometry.h"
#include "swf/format/Shape.h"
#include "swf/render/Surface.h"

#include <array>
#include <span>

namespace swf::render {

// Entry i is the colour at ratio i: stops are linearly interpolated (in sRGB,
// or in linear light for Interpolation::LinearRgb), the first and last stop
// colours extend to the ends. The colour transform applies to every entry,
// and entries are premultiplied.
struct GradientRamp {
    std::array<Pixel, 256> colors{};
    bool opaque = true;

    static GradientRamp build(std::span<const GradientStop> stops, Interpolation interpolation,
                              const ColorTransform& transform);
};

} // namespace swf::render
