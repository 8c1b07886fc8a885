#pragma once
// Paint positions along a row of pixels.

namespace swf::render {

// Writes `count` positions from `start` on, each the one before plus `step`,
// and returns the position after them. Paints have always stepped this way;
// the rounding of the running sum decides which texel or ramp entry a pixel
// gets, so it is kept rather than replaced by start + i * step. Kept out of
// line: inlined into a busy loop nest, GCC parks the sum in an integer
// register and the chain of additions gets twice as long.
[[gnu::noinline]] inline double stepPositions(double start, double step, int count, double* out) {
    for (int i = 0; i < count; ++i) {
        out[i] = start;
        start += step;
    }
    return start;
}

// Both coordinates at once: the two chains of additions overlap.
[[gnu::noinline]] inline void stepPositions(double& x, double stepX, double& y, double stepY,
                                            int count, double* xs, double* ys) {
    double atX = x;
    double atY = y;
    for (int i = 0; i < count; ++i) {
        xs[i] = atX;
        ys[i] = atY;
        atX += stepX;
        atY += stepY;
    }
    x = atX;
    y = atY;
}

} // namespace swf::render
