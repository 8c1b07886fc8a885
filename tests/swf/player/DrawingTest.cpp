// The shape data scripts' pen commands leave behind: layers in drawing
// order, outlines kept closed, bounds, and the cap on how much there is.

#include "swf/player/Drawing.h"

#include <gtest/gtest.h>

using namespace swf;

namespace {

FillStyle solid(Rgba color) {
    FillStyle fill;
    fill.color = color;
    return fill;
}

LineStyle line(Twips width) {
    LineStyle out;
    out.width = width;
    return out;
}

} // namespace

TEST(Drawing, EachFillAndEachRunOfLinesIsALayerOfItsOwn) {
    Drawing drawing;
    drawing.setLineStyle(line(20));
    drawing.lineTo({100, 0}); // lines before any fill
    drawing.beginFill(solid({255, 0, 0, 255}));
    drawing.lineTo({100, 100});
    drawing.endFill();
    drawing.lineTo({0, 100}); // lines after it
    drawing.lineTo({0, 0});
    // The two lines after endFill share a layer, giving one before the fill, the fill itself and
    // one after.
    ASSERT_EQ(drawing.layers().size(), 3u);
    EXPECT_TRUE(drawing.layers()[0].fills.empty());
    EXPECT_EQ(drawing.layers()[1].fills.size(), 1u);
    EXPECT_EQ(drawing.layers()[2].edges.size(), 2u);
}

TEST(Drawing, AnOpenOutlineIsClosedByAStrokedEdgeThatFollowsThePen) {
    Drawing drawing;
    drawing.setLineStyle(line(20));
    drawing.beginFill(solid({}));
    drawing.lineTo({100, 0});
    drawing.lineTo({100, 100});
    const Shape& layer = drawing.layers().back();
    // Two drawn edges plus the closing one, which runs from the pen at (100, 100) back to the
    // start at (0, 0) and is there before endFill.
    ASSERT_EQ(layer.edges.size(), 3u);
    const Edge& closing = layer.edges.back();
    EXPECT_EQ(closing.from, (Point{100, 100}));
    EXPECT_EQ(closing.to, (Point{0, 0}));
    EXPECT_EQ(closing.line, 1u);
    for (const Edge& edge : layer.edges)
        EXPECT_EQ(edge.fill1, 1u);
    drawing.endFill();
    drawing.moveTo({500, 500});
    // Ending the fill neither doubles the closing edge nor drops it, and moving the pen afterwards
    // no longer drags it along.
    EXPECT_EQ(drawing.layers().back().edges.size(), 3u);
}

TEST(Drawing, BoundsCoverCurvesByTheirExtremesAndStrokesByHalfTheirWidth) {
    Drawing drawing;
    drawing.setLineStyle(line(40));
    drawing.moveTo({0, 0});
    drawing.curveTo({100, 200}, {200, 0}); // peaks at y = 100
    // The control point's y of 200 is not reached: halfway along, the curve is at 2 * 0.5 * 0.5 *
    // 200 = 100. Rect lists both x values, then both y values.
    EXPECT_EQ(drawing.edgeBounds(), (Rect{0, 200, 0, 100}));
    // A width of 40 adds 20 on each side.
    EXPECT_EQ(drawing.bounds(), (Rect{-20, 220, -20, 120}));
    drawing.clear();
    EXPECT_TRUE(drawing.empty());
    drawing.setLineStyle(std::nullopt);
    drawing.lineTo({10, 10}); // no fill and no line: only the pen moves
    EXPECT_TRUE(drawing.empty());
}

TEST(Drawing, ARunawayScriptStopsAddingAtTheCap) {
    Drawing drawing;
    drawing.setLineStyle(line(20));
    drawing.beginFill(solid({}));
    // Goes 1000 edges past the cap; the remainders keep successive points apart.
    for (std::size_t i = 0; i < Drawing::kMaxEdges + 1000; ++i)
        drawing.lineTo({Twips(i % 7), Twips(i % 5)});
    // Layers count towards the cap together with edges, so once it is reached a new fill must not
    // open another layer.
    for (std::size_t i = 0; i < 1000; ++i)
        drawing.beginFill(solid({})), drawing.lineTo({1, 1});
    EXPECT_LE(drawing.edgeCount() + drawing.layers().size(), Drawing::kMaxEdges);
    EXPECT_EQ(drawing.layers().size(), 1u);
}
