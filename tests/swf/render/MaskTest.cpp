/*
 * Checks that a coverage mask gathers swept shapes, narrows by another mask and comes back blank
 * at a new size. The rasterizer's sweep feeds a MaskWriter, which adds to the mask it was built
 * on, so two sweeps with a rasterizer reset between them build one union. The other tests write
 * bytes through row() and read them back with at().
 */
#include "swf/render/Mask.h"

#include "swf/render/Rasterizer.h"

#include <gtest/gtest.h>

namespace swf::render {
namespace {

// The level sides are left out, since an edge parallel to the sample rows crosses none of them.
void addRect(Rasterizer& r, double x0, double y0, double x1, double y1) {
    r.addSegment(x0, y1, x0, y0, 1, 0);
    r.addSegment(x1, y0, x1, y1, 1, 0);
}

TEST(Mask, WriterTakesTheUnionOfShapes) {
    Mask mask(6, 1);
    Rasterizer r;
    MaskWriter writer(mask);
    r.reset(6, 1, Antialias::High);
    addRect(r, 0, 0, 2.5, 1);
    r.sweep(FillRule::NonZero, writer);
    r.reset(6, 1, Antialias::High);
    addRect(r, 2.5, 0, 4, 1); // meets the first one inside pixel 2
    r.sweep(FillRule::NonZero, writer);
    EXPECT_EQ(mask.at(0, 0), 255);
    EXPECT_EQ(mask.at(1, 0), 255);
    EXPECT_GE(mask.at(2, 0), 190); // two halves of one pixel: 1 - (1/2)^2 at least
    EXPECT_EQ(mask.at(3, 0), 255);
    EXPECT_EQ(mask.at(4, 0), 0);
}

TEST(Mask, IntersectMultipliesCoverage) {
    Mask inner(3, 1);
    Mask outer(2, 1);
    inner.row(0)[0] = 255;
    inner.row(0)[1] = 128;
    inner.row(0)[2] = 255;
    outer.row(0)[0] = 255;
    outer.row(0)[1] = 128;
    inner.intersect(outer);
    EXPECT_EQ(inner.at(0, 0), 255);
    // 128 * 128 / 255 is 64.25, which is stored as 64.
    EXPECT_EQ(inner.at(1, 0), 64);
    EXPECT_EQ(inner.at(2, 0), 0); // outside the outer mask nothing gets through
}

TEST(Mask, ResetClearsAndResizes) {
    Mask mask(2, 2);
    mask.row(1)[1] = 9;
    mask.reset(3, 1);
    EXPECT_EQ(mask.width(), 3);
    EXPECT_EQ(mask.height(), 1);
    EXPECT_EQ(mask.at(2, 0), 0);
}

} // namespace
} // namespace swf::render
