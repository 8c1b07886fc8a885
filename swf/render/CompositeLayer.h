#pragma once
// Puts a layer smaller than the target (an object drawn alone, e.g. to be
// filtered) back into the target at its place, with a blend mode and clip.

#include "swf/format/Timeline.h"
#include "swf/render/Mask.h"
#include "swf/render/Surface.h"

namespace swf::render {

// The layer's top-left pixel lands on (left, top) of `target`; parts outside
// the target are dropped. `clip`, when given, has the target's size.
void compositeLayer(Surface& target, const Surface& layer, int left, int top, BlendMode mode,
                    const Mask* clip);

} // namespace swf::render
