#pragma once
// The stage as the input tests look at it: one pixel of a low-quality frame
// at the stage's own size, and a colour as the opaque pixel it draws.

#include "swf/format/Geometry.h"
#include "swf/player/Player.h"
#include "swf/render/Surface.h"

namespace swf::test {

inline Pixel stagePixelAt(Player& player, int x, int y) {
    Surface surface(player.stageWidth(), player.stageHeight());
    player.render(surface, ScaleMode::ShowAll, Quality::Low);
    return surface.at(x, y);
}

inline Pixel opaque(Rgba c) {
    return packPixel(255, c.r, c.g, c.b);
}

} // namespace swf::test
