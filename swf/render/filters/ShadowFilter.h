#pragma once
// Drop shadow and glow: the object's alpha, blurred, strengthened, coloured
// and moved, drawn under it (outer), inside it (inner) or alone (knockout,
// hideObject).

#include "swf/render/Surface.h"
#include "swf/render/filters/FilterParams.h"

namespace swf::render {

// `scale` turns stage pixels (blur sizes, distance) into the layer's pixels.
void applyShadow(Surface& surface, const ShadowParams& params, float scale);

} // namespace swf::render
