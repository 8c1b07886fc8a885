#include "swf/render/Stroker.h"

#include "CoverageGrid.h"
#include "swf/render/ShapeGeometry.h"

#include <gtest/gtest.h>
#include <vector>

namespace swf::render {
namespace {

using testing::CoverageGrid;

CoverageGrid strokeGrid(const std::vector<StrokePoint>& points, bool closed,
                        const StrokeStyle& style, int size = 24) {
    Rasterizer r;
    r.reset(size, size, Antialias::High);
    Stroker(r).stroke(points, closed, style, 1);
    CoverageGrid grid(size, size);
    r.sweep(FillRule::NonZero, grid);
    return grid;
}

StrokeStyle withCaps(double width, CapStyle cap) {
    StrokeStyle style;
    style.width = width;
    style.startCap = cap;
    style.endCap = cap;
    return style;
}

TEST(Stroker, ButtCapsCoverExactlyTheSegmentTimesTheWidth) {
    const auto grid = strokeGrid({{2, 5}, {18, 5}}, false, withCaps(4, CapStyle::None));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool inside = x >= 2 && x < 18 && y >= 3 && y < 7;
            EXPECT_EQ(grid.cover(x, y, 1), inside ? kFullCover : 0) << x << "," << y;
        }
    }
}

TEST(Stroker, CapsExtendTheEnds) {
    const auto square = strokeGrid({{4, 5}, {18, 5}}, false, withCaps(4, CapStyle::Square));
    EXPECT_EQ(square.cover(2, 3, 1), kFullCover); // a full half width beyond the end
    EXPECT_EQ(square.cover(1, 5, 1), 0);
    EXPECT_EQ(square.cover(19, 6, 1), kFullCover);
    const auto round = strokeGrid({{4, 5}, {18, 5}}, false, withCaps(4, CapStyle::Round));
    EXPECT_GT(round.cover(2, 5, 1), kFullCover / 2); // the disc reaches out on the axis
    EXPECT_LT(round.cover(2, 3, 1), kFullCover / 2); // and falls back at the corners
    EXPECT_EQ(round.cover(5, 3, 1), kFullCover);
}

TEST(Stroker, JoinsOnARightAngle) {
    // Corner at (10, 10); width 4: the outer corner pixel (11, 11) lies beyond
    // the bevel's diagonal and inside the miter.
    const std::vector<StrokePoint> corner{{2, 10}, {10, 10}, {10, 2}};
    auto style = withCaps(4, CapStyle::None);
    style.join = JoinStyle::Miter;
    EXPECT_EQ(strokeGrid(corner, false, style).cover(11, 11, 1), kFullCover);
    style.join = JoinStyle::Round;
    const int round = strokeGrid(corner, false, style).cover(11, 11, 1);
    style.join = JoinStyle::Bevel;
    const int bevel = strokeGrid(corner, false, style).cover(11, 11, 1);
    EXPECT_GT(round, bevel);
    EXPECT_LT(round, kFullCover);
    EXPECT_LE(bevel, kFullCover / 2);
}

TEST(Stroker, MiterBeyondTheLimitIsCut) {
    // A hairpin: the miter tip would reach far to the right of x = 12.
    const std::vector<StrokePoint> hairpin{{2, 8}, {12, 10}, {2, 12}};
    auto style = withCaps(2, CapStyle::None);
    style.join = JoinStyle::Miter;
    style.miterLimit = 20.0;
    EXPECT_GT(strokeGrid(hairpin, false, style).cover(16, 10, 1), 0);
    style.miterLimit = 2.0;
    const auto cut = strokeGrid(hairpin, false, style);
    EXPECT_EQ(cut.cover(15, 10, 1), 0);
    EXPECT_GT(cut.cover(13, 10, 1), 0);
}

TEST(Stroker, ClosedPathHasNoCapsAndOverlapsStaySingle) {
    auto style = withCaps(2, CapStyle::Round);
    style.join = JoinStyle::Miter;
    const auto grid = strokeGrid({{4, 4}, {16, 4}, {16, 16}, {4, 16}}, true, style);
    EXPECT_EQ(grid.cover(3, 3, 1), kFullCover); // mitred corner, not a round cap
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            EXPECT_LE(grid.total(x, y), kFullCover);
        }
    }
    EXPECT_EQ(grid.cover(10, 10, 1), 0); // the inside stays empty
}

TEST(Stroker, WidthRuleScalesAndKeepsOnePixelMinimum) {
    const Matrix halfSize = Matrix::scale(0.025, 0.025); // twips to pixels at 50 %
    const Matrix stretched = Matrix::scale(0.2, 0.05);
    struct Case {
        Twips width;
        bool noHScale;
        bool noVScale;
        Matrix toDevice;
        double expected;
    };
    const Case cases[] = {
        {0, false, false, halfSize, 1.0},     // hairline
        {20, false, false, halfSize, 1.0},    // half a pixel grows to one
        {200, false, false, halfSize, 5.0},   // scales with the object
        {200, true, true, stretched, 20.0},   // ignores the object, follows the stage (x2)
        {200, true, false, stretched, 10.0},  // only the vertical scale
        {200, false, true, stretched, 40.0},  // only the horizontal scale
        {200, false, false, stretched, 25.0}, // the mean of both
    };
    const StrokeWidthRule rule{2.0};
    for (const auto& c : cases) {
        LineStyle line;
        line.width = c.width;
        line.noHScale = c.noHScale;
        line.noVScale = c.noVScale;
        EXPECT_DOUBLE_EQ(rule.deviceWidth(line, c.toDevice), c.expected) << c.width;
    }
}

TEST(Stroker, OnePixelLineOnAPixelCentreFillsOneColumn) {
    const auto grid = strokeGrid({{5.5, 2}, {5.5, 20}}, false, withCaps(1, CapStyle::None));
    for (int y = 2; y < 20; ++y) {
        EXPECT_EQ(grid.cover(5, y, 1), kFullCover);
        EXPECT_EQ(grid.total(4, y) + grid.total(6, y), 0);
    }
}

TEST(Stroker, SinglePointWithRoundCapsIsADot) {
    const auto grid = strokeGrid({{10, 10}}, false, withCaps(6, CapStyle::Round));
    EXPECT_EQ(grid.cover(10, 10, 1), kFullCover);
    EXPECT_EQ(grid.cover(10, 14, 1), 0);
    EXPECT_EQ(strokeGrid({{10, 10}}, false, withCaps(6, CapStyle::None)).total(10, 10), 0);
}

} // namespace
TEST(Stroker, APenSpaceStretchesTheOutlineWithIt) {
    // A 1-unit-wide segment in pen units, stretched four times downwards.
    StrokeStyle style = withCaps(1, CapStyle::None);
    style.penToDevice = Matrix{1.0, 0.0, 0.0, 4.0, 0.0, 0.0};
    const auto grid = strokeGrid({{2, 2}, {18, 2}}, false, style);
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(grid.cover(10, y, 1), y >= 6 && y < 10 ? kFullCover : 0) << y;
}

} // namespace swf::render
