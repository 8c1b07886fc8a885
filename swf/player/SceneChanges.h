#pragma once
// Where the picture changed between two scans of the stage (DrawnScene.h):
// the boxes of what appeared, went, changed its look or its place in the
// drawing order, gathered into a few rectangles.

#include "swf/player/DrawnScene.h"
#include "swf/render/PictureRect.h"

#include <span>
#include <vector>

namespace swf {

// Rectangles, none overlapping another, that hold every pixel that may
// differ between a picture drawn from `before` and one drawn from `after`.
std::vector<PictureRect> changedAreas(std::span<const DrawnItem> before,
                                      std::span<const DrawnItem> after);

// Joins rectangles that overlap or lie close, and more of them while there
// are more than `most`, so that drawing each costs little more than
// drawing their area.
std::vector<PictureRect> gatherAreas(std::vector<PictureRect> areas, std::size_t most);

} // namespace swf
