#pragma once
// The part of an object a scrollRect shows: a box of its own space, in
// pixels, drawn with its top-left corner at the object's origin.

#include "swf/format/Geometry.h"

#include <algorithm>
#include <cmath>

namespace swf {

struct ScrollRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    // The box in whole twips, from the origin: what the object shows and
    // where its bounds lie. Sizes too big for twips stop at their limit.
    Rect shownBox() const { return Rect{0, toTwips(width), 0, toTwips(height)}; }
    // Content moves by minus the box's corner.
    double shiftX() const { return -x * kTwipsPerPixel; }
    double shiftY() const { return -y * kTwipsPerPixel; }

    static Twips toTwips(double pixels) {
        const double twips = pixels * kTwipsPerPixel;
        if (!std::isfinite(twips))
            return 0;
        return static_cast<Twips>(std::clamp(std::trunc(twips), -2147483647.0, 2147483647.0));
    }
};

} // namespace swf
