/*
 * Checks the rasterizer's coverage per pixel and per fill on small devices. Each test resets a
 * Rasterizer to a size and quality, adds segments that name the fill on either side, and sweeps
 * them into a CoverageGrid, which is then read back. Expected covers are fractions of kFullCover,
 * worked out by counting samples. The last test runs the same random outlines down two paths of
 * the sweep and compares them.
 */
#include "swf/render/Rasterizer.h"

#include "CoverageGrid.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace swf::render {
namespace {

using testing::CoverageGrid;

// The four sides form one closed loop in a fixed direction with the fill on the same side
// throughout. Two overlapping boxes of the same fill therefore add up to a winding of 2 instead of
// cancelling.
void addRect(Rasterizer& r, double x0, double y0, double x1, double y1, std::uint32_t fill) {
    r.addSegment(x0, y0, x1, y0, fill, 0);
    r.addSegment(x1, y0, x1, y1, fill, 0);
    r.addSegment(x1, y1, x0, y1, fill, 0);
    r.addSegment(x0, y1, x0, y0, fill, 0);
}

CoverageGrid sweepRect(Antialias quality, double x0, double y0, double x1, double y1) {
    Rasterizer r;
    r.reset(8, 8, quality);
    addRect(r, x0, y0, x1, y1, 1);
    CoverageGrid grid(8, 8);
    r.sweep(FillRule::NonZero, grid);
    return grid;
}

TEST(Rasterizer, PixelAlignedSquareIsExact) {
    for (auto quality : {Antialias::Low, Antialias::Medium, Antialias::High}) {
        const auto grid = sweepRect(quality, 2, 1, 5, 4);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Right and bottom edges are exclusive, so boxes that share an edge would not both
                // claim a pixel.
                const bool inside = x >= 2 && x < 5 && y >= 1 && y < 4;
                EXPECT_EQ(grid.cover(x, y, 1), inside ? kFullCover : 0) << x << "," << y;
            }
        }
    }
}

TEST(Rasterizer, HalfPixelEdgesGiveSixteenthLevels) {
    // Left edge at x = 2.5, top edge at y = 1.25: 4x4 samples split exactly.
    const auto grid = sweepRect(Antialias::High, 2.5, 1.25, 5, 4);
    EXPECT_EQ(grid.cover(2, 2, 1), kFullCover / 2);     // half the columns
    EXPECT_EQ(grid.cover(3, 1, 1), kFullCover * 3 / 4); // three of four rows
    // Two of four columns times three of four rows gives 6 of 16 samples.
    EXPECT_EQ(grid.cover(2, 1, 1), kFullCover * 6 / 16);
    EXPECT_EQ(grid.cover(4, 3, 1), kFullCover);
    EXPECT_EQ(grid.cover(5, 3, 1), 0);
}

TEST(Rasterizer, CoverIsAMultipleOfOneSample) {
    Rasterizer r;
    r.reset(16, 16, Antialias::High);
    // None of the corners lies on a whole pixel, so the sloping sides cut many pixels at different
    // heights.
    r.addSegment(1.3, 0.7, 14.2, 9.1, 1, 0);
    r.addSegment(14.2, 9.1, 3.9, 15.4, 1, 0);
    r.addSegment(3.9, 15.4, 1.3, 0.7, 1, 0);
    CoverageGrid grid(16, 16);
    r.sweep(FillRule::NonZero, grid);
    int partial = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int c = grid.cover(x, y, 1);
            EXPECT_EQ(c % (kFullCover / 16), 0);
            partial += (c > 0 && c < kFullCover) ? 1 : 0;
        }
    }
    // Without this the test would also pass on a grid holding nothing but empty and full pixels.
    EXPECT_GT(partial, 10);
}

TEST(Rasterizer, LowQualitySamplesPixelCentresOnly) {
    // Rows 1 and 4 are partly covered but stay empty, because their centres 1.5 and 4.5 miss
    // 1.6..4.4. Columns 2 and 5 count in full, as 2.5 and 5.5 are inside.
    const auto grid = sweepRect(Antialias::Low, 2.4, 1.6, 5.6, 4.4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Centres x + 0.5 inside [2.4, 5.6) and y + 0.5 inside [1.6, 4.4).
            const bool inside = x >= 2 && x <= 5 && y >= 2 && y <= 3;
            EXPECT_EQ(grid.cover(x, y, 1), inside ? kFullCover : 0) << x << "," << y;
        }
    }
}

// Two fills sharing a diagonal edge, as a shape stores them: the diagonal
// carries fill 1 on one side and fill 2 on the other.
TEST(Rasterizer, SharedDiagonalEdgeLeavesNoSeam) {
    for (auto quality : {Antialias::Low, Antialias::Medium, Antialias::High}) {
        Rasterizer r;
        r.reset(20, 20, quality);
        // Square 0..20 split along the diagonal (1,0)-(19,20).
        // Left triangle-ish part is fill 1, right part fill 2 (y points down).
        r.addSegment(1, 0, 19, 20, 2, 1);
        // The outer edges carry 0 on their other side, which means no fill there.
        r.addSegment(19, 20, 0, 20, 0, 1);
        r.addSegment(0, 20, 0, 0, 0, 1);
        r.addSegment(0, 0, 1, 0, 0, 1);
        r.addSegment(1, 0, 20, 0, 0, 2);
        r.addSegment(20, 0, 20, 20, 0, 2);
        r.addSegment(20, 20, 19, 20, 0, 2);
        CoverageGrid grid(20, 20);
        r.sweep(FillRule::NonZero, grid);
        int shared = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                // Each sample must belong to exactly one of the two fills. A gap along the
                // diagonal would bring the sum below full cover, and a sample counted twice would
                // take it above.
                EXPECT_EQ(grid.total(x, y), kFullCover) << x << "," << y;
                shared += (grid.cover(x, y, 1) > 0 && grid.cover(x, y, 2) > 0) ? 1 : 0;
            }
        }
        // Low quality takes one sample per pixel, so a pixel goes wholly to one fill. The other
        // qualities must split some pixels on the diagonal, which shows that the sums above were
        // tested on shared pixels.
        EXPECT_EQ(shared > 0, quality != Antialias::Low);
    }
}

TEST(Rasterizer, FillRulesDifferOnSelfOverlap) {
    // Two squares wound the same way, overlapping in 3..5 x 3..5.
    for (auto rule : {FillRule::NonZero, FillRule::EvenOdd}) {
        Rasterizer r;
        r.reset(8, 8, Antialias::High);
        addRect(r, 1, 1, 5, 5, 1);
        addRect(r, 3, 3, 7, 7, 1);
        CoverageGrid grid(8, 8);
        r.sweep(rule, grid);
        // The winding in the overlap is 2: not zero, so NonZero fills it, but even, so EvenOdd
        // leaves a hole.
        EXPECT_EQ(grid.cover(4, 4, 1), rule == FillRule::NonZero ? kFullCover : 0);
        EXPECT_EQ(grid.cover(2, 2, 1), kFullCover);
        EXPECT_EQ(grid.cover(6, 6, 1), kFullCover);
    }
}

TEST(Rasterizer, HigherFillWinsWhereFillsOverlap) {
    Rasterizer r;
    r.reset(8, 8, Antialias::High);
    // Fill 2 is added first, so a rule that let the latest segment win would show fill 1 in the
    // overlap.
    addRect(r, 0, 0, 6, 6, 2);
    addRect(r, 2, 2, 8, 8, 1);
    CoverageGrid grid(8, 8);
    r.sweep(FillRule::NonZero, grid);
    EXPECT_EQ(grid.cover(3, 3, 2), kFullCover);
    EXPECT_EQ(grid.cover(3, 3, 1), 0);
    EXPECT_EQ(grid.cover(7, 7, 1), kFullCover);
}

TEST(Rasterizer, GeometryOutsideTheDeviceIsClipped) {
    Rasterizer r;
    r.reset(4, 4, Antialias::High);
    // The left side at x = -100 is never visible, yet it must still count towards the winding, or
    // pixel 0 would come out empty. The part of each side above and below the device must have no
    // effect.
    addRect(r, -100, -50, 2.5, 300, 1);
    CoverageGrid grid(4, 4);
    r.sweep(FillRule::NonZero, grid);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(grid.cover(0, y, 1), kFullCover);
        EXPECT_EQ(grid.cover(2, y, 1), kFullCover / 2);
        EXPECT_EQ(grid.cover(3, y, 1), 0);
    }
}

TEST(Rasterizer, ThinSliverBetweenSamplesIsInvisible) {
    // Narrower than the sample spacing and between sample columns.
    Rasterizer r;
    r.reset(4, 4, Antialias::High);
    addRect(r, 1.01, 0, 1.1, 4, 1);
    CoverageGrid grid(4, 4);
    r.sweep(FillRule::NonZero, grid);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(grid.total(1, y), 0);
    }
}

} // namespace
} // namespace swf::render

namespace swf::render {
namespace {

// The single-fill shortcut and the general walk must agree sample for sample.
// A second fill that never reaches a sample (its edges lie left of the
// device) forces the general walk on the same geometry.
TEST(Rasterizer, SingleFillShortcutMatchesTheGeneralWalk) {
    std::mt19937 rng(7);
    // The range passes the 32-pixel device by 4 on every side, so the outlines are clipped on all
    // edges too.
    std::uniform_real_distribution<double> coord(-4.0, 36.0);
    for (auto quality : {Antialias::Low, Antialias::Medium, Antialias::High}) {
        for (int trial = 0; trial < 20; ++trial) {
            std::vector<double> points;
            // 14 numbers make 7 points, stored as x and y in turn.
            for (int i = 0; i < 14; ++i) {
                points.push_back(coord(rng));
            }
            auto sweepWith = [&](bool forceGeneral, FillRule rule) {
                Rasterizer r;
                r.reset(32, 32, quality);
                for (std::size_t i = 0; i < points.size(); i += 2) {
                    // The last point joins back to the first: for i = 12, (12 + 2) % 14 is 0. The
                    // outline has to be closed for the winding to return to zero at the right.
                    const std::size_t j = (i + 2) % points.size();
                    r.addSegment(points[i], points[i + 1], points[j], points[j + 1], 1, 0);
                }
                if (forceGeneral) {
                    // These two sides run in opposite directions, so fill 2 opens at -10 and
                    // closes at -9, before the first sample.
                    r.addSegment(-10, 0, -10, 32, 2, 0);
                    r.addSegment(-9, 32, -9, 0, 2, 0);
                }
                CoverageGrid grid(32, 32);
                r.sweep(rule, grid);
                return grid;
            };
            for (auto rule : {FillRule::NonZero, FillRule::EvenOdd}) {
                const auto fast = sweepWith(false, rule);
                const auto general = sweepWith(true, rule);
                for (int y = 0; y < 32; ++y) {
                    for (int x = 0; x < 32; ++x) {
                        // An assertion inside this loop stops the whole test at the first
                        // difference, so one bad trial does not print a thousand pixels.
                        ASSERT_EQ(fast.cover(x, y, 1), general.cover(x, y, 1))
                            << "trial " << trial << " at " << x << "," << y;
                        // If fill 2 did show up, the two sweeps would no longer describe the same
                        // picture and the comparison would mean nothing.
                        ASSERT_EQ(general.cover(x, y, 2), 0);
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace swf::render
