#pragma once
// Bevel: the object's blurred alpha compared with itself moved both ways
// along the angle; where it falls off towards the light the highlight shows,
// where it falls off away from it the shadow.

#include "swf/render/Surface.h"
#include "swf/render/filters/FilterParams.h"

namespace swf::render {

void applyBevel(Surface& surface, const BevelParams& params, float scale);

} // namespace swf::render
