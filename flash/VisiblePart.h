#pragma once

// Which device pixels of a movie control's picture to render: the picture is
// the client area times the device's pixel ratio, and only the part that
// shows on screen is drawn, so a control far larger than the screen costs
// what the screen shows.

#include "platform/Graphics.h"
#include "swf/player/Viewport.h"

namespace glimmer::flash {

struct VisiblePart {
    swf::Viewport view; // the whole picture, and where the part starts
    int width = 0;      // the part's size in device pixels
    int height = 0;
};

// `shown` is the visible part of a width x height client area, in client
// pixels; `ratio` the device pixels per client pixel.
VisiblePart VisiblePartOf(int width, int height, const TRect& shown, double ratio);

} // namespace glimmer::flash
