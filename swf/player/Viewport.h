#pragma once
// Which part of a picture a render fills: the stage is fitted into a picture of
// width x height pixels, and the target surface holds that picture's pixels
// from (left, top) on. Drawing only the part that shows keeps a huge or partly
// hidden picture as cheap as its visible part.

namespace swf {

struct Viewport {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    friend bool operator==(const Viewport&, const Viewport&) = default;
};

} // namespace swf
