#pragma once
// Paint positions along a row of pixels.

#include "swf/format/Geometry.h"

namespace swf::render {

// One coordinate of a paint's space along a row: at the centre px of a pixel
// it is across * px + fromRow + offset, worked out for each pixel on its own.
// A pixel thus gets the same position whichever pixel a run of them starts
// at, so drawing part of a row gives exactly the pixels drawing all of it
// gives there.
struct RowLine {
    double across = 0;  // the matrix's change per pixel along the row
    double fromRow = 0; // the row's share, the other factor times its centre
    double offset = 0;  // the matrix's translation
    double next = 0;    // the centre of the next pixel a run starts at

    double at(double px) const { return across * px + fromRow + offset; }
};

// Writes the positions of the next `count` pixels and moves past them.
inline void rowPositions(RowLine& line, int count, double* out) {
    for (int i = 0; i < count; ++i) {
        out[i] = line.at(line.next + i);
    }
    line.next += count;
}

// Both coordinates of a paint's space along row y from pixel x on, through
// the matrix from device pixels into that space.
struct RowLines {
    RowLine x;
    RowLine y;
};
inline RowLines rowLinesOf(const Matrix& m, int x, int y) {
    const double px = x + 0.5;
    const double py = y + 0.5;
    return {{m.a, m.c * py, m.tx, px}, {m.b, m.d * py, m.ty, px}};
}

inline void rowPositions(RowLine& x, RowLine& y, int count, double* xs, double* ys) {
    rowPositions(x, count, xs);
    rowPositions(y, count, ys);
}

} // namespace swf::render
