#include "flash/VisiblePart.h"

#include <algorithm>
#include <cmath>

namespace glimmer::flash {

namespace {

// Far beyond any screen, and small enough that sums of two stay in an int.
constexpr double kLargestSide = 1 << 29;

int Clamped(double devicePixels) {
    return static_cast<int>(std::clamp(devicePixels, 0.0, kLargestSide));
}

} // namespace

VisiblePart VisiblePartOf(int width, int height, const TRect& shown, double ratio) {
    if (!(ratio > 0) || !std::isfinite(ratio)) {
        ratio = 1.0;
    }
    VisiblePart part;
    part.view.width = Clamped(std::round(width * ratio));
    part.view.height = Clamped(std::round(height * ratio));
    // Whole device pixels that cover the shown client pixels.
    part.view.left = Clamped(std::floor(shown.Left * ratio));
    part.view.top = Clamped(std::floor(shown.Top * ratio));
    const int right = std::min(Clamped(std::ceil(shown.Right * ratio)), part.view.width);
    const int bottom = std::min(Clamped(std::ceil(shown.Bottom * ratio)), part.view.height);
    part.width = std::max(right - part.view.left, 0);
    part.height = std::max(bottom - part.view.top, 0);
    return part;
}

} // namespace glimmer::flash
