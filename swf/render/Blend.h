#pragma once
// Blend modes: how a separately drawn layer (an object with a blend mode other
// than normal) is combined with what lies under it.

#include "swf/format/Timeline.h"
#include "swf/render/Surface.h"

namespace swf::render {

// One pixel of `layer` over one pixel of the backdrop, both premultiplied.
Pixel blendPixel(BlendMode mode, Pixel backdrop, Pixel layer);

// Combines `layer` into `target` pixel by pixel; both have the same size.
void blendLayer(Surface& target, const Surface& layer, BlendMode mode);

} // namespace swf::render
