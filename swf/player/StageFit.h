#pragma once
// Where the stage lands in a target of a given size, for each scale mode.

#include "swf/format/Geometry.h"
#include "swf/player/Player.h"

namespace swf {

struct StageFit {
    Matrix twipsToDevice; // movie coordinates (twips) to target pixels
    // The stage's box in target pixels; outside it lies the letterbox.
    double left = 0, top = 0, right = 0, bottom = 0;
};

// ShowAll keeps the aspect and shows everything, centred; NoBorder keeps the
// aspect and fills the target, cropping; ExactFit stretches; NoScale keeps
// one stage pixel per target pixel, centred.
StageFit fitStage(const Rect& stage, int targetWidth, int targetHeight, ScaleMode mode);

} // namespace swf
