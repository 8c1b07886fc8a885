#pragma once
// Gradient glow and gradient bevel: like glow and bevel, but the strength of
// the effect at a pixel picks a colour of a gradient. Glows run from ratio 0
// (far from the object) to 255 (at its edge); bevels put the highlight side
// below ratio 128 and the shadow side above it.

#include "swf/render/Surface.h"
#include "swf/render/filters/FilterParams.h"

namespace swf::render {

void applyGradientFilter(Surface& surface, const GradientFilterParams& params, float scale);

} // namespace swf::render
