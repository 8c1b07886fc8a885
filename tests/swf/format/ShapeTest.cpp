// Shapes: styles, edge records and the flat style tables, read back from what
// the writer emits and from hand-packed records.

#include "swf/format/Parse.h"
#include "swf/writer/BitWriter.h"
#include "swf/writer/MovieWriter.h"
#include "swf/writer/RecordWriter.h"
#include "swf/writer/ShapeBuilder.h"
#include "swf/writer/ShapeWriter.h"

#include <gtest/gtest.h>

namespace {

using namespace swf;

// Writes the movie out and parses it again. A warning counts as a failure, since what the writer
// emits should read back without complaint. The checks are non-fatal ones because gtest's ASSERT
// macros need a function returning void.
std::shared_ptr<const Movie> roundTrip(MovieWriter& w) {
    auto result = parseMovie(w.bytes());
    EXPECT_TRUE(result) << result.error;
    if (result && !result.movie->warnings.empty()) {
        ADD_FAILURE() << result.movie->warnings.front();
    }
    return result.movie;
}

FillStyle solid(Rgba c) {
    FillStyle f;
    f.color = c;
    return f;
}

// The matrix terms are binary fractions, which 16.16 fixed point holds exactly, so the fill can be
// compared with == after a round trip. The stops differ in colour and alpha to show up any mix-up
// between channels.
FillStyle gradient(FillKind kind) {
    FillStyle f;
    f.kind = kind;
    f.gradient.matrix = {0.5, 0.25, -0.25, 0.5, 100, -200};
    f.gradient.spread = SpreadMode::Reflect;
    f.gradient.interpolation = Interpolation::LinearRgb;
    f.gradient.stops = {{0, {255, 0, 0, 255}}, {128, {0, 255, 0, 128}}, {255, {0, 0, 255, 0}}};
    // Only the focal gradient record has room for a focal point; on the other kinds the value
    // would be lost in the file.
    if (kind == FillKind::FocalGradient) {
        f.gradient.focalPoint = -0.5;
    }
    return f;
}

FillStyle bitmapFill(bool repeat, bool smoothed) {
    FillStyle f;
    f.kind = FillKind::Bitmap;
    f.bitmapId = 7;
    // Coordinates are in twips, 20 to a pixel, so this scale draws one bitmap pixel as one stage
    // pixel.
    f.bitmapMatrix = Matrix::scale(20, 20);
    f.bitmapRepeat = repeat;
    f.bitmapSmoothed = smoothed;
    return f;
}

// Puts the three gradient kinds, a solid and a bitmap fill, a line with its own colour and one
// with a fill into a single shape. Its paths go through straight and curved edges and use either
// side's fill.
Shape richShape() {
    ShapeBuilder b;
    const auto red = b.addFill(solid({255, 0, 0, 255}));
    const auto lin = b.addFill(gradient(FillKind::LinearGradient));
    const auto rad = b.addFill(gradient(FillKind::RadialGradient));
    const auto focal = b.addFill(gradient(FillKind::FocalGradient));
    const auto bmp = b.addFill(bitmapFill(false, false));
    LineStyle thick;
    thick.width = 60;
    thick.color = {0, 0, 0, 200};
    // The two caps differ so that a swap of start and end would be noticed.
    thick.startCap = CapStyle::None;
    thick.endCap = CapStyle::Square;
    thick.join = JoinStyle::Miter;
    // 2.5 is exact in 8.8 fixed point, so it survives the round trip unchanged.
    thick.miterLimit = 2.5;
    thick.noHScale = true;
    thick.pixelHinting = true;
    thick.noClose = true;
    LineStyle filled;
    filled.width = 20;
    filled.fill = gradient(FillKind::LinearGradient);
    const auto line1 = b.addLine(thick);
    const auto line2 = b.addLine(filled);
    b.fill1(red).line(line1).rectangle({0, 2000, 0, 1000});
    // Style numbers start at 1, and 0 means none, so line(0) leaves this path without a stroke.
    b.fill0(lin).fill1(rad).line(0).moveTo(100, 100).lineTo(-300, 100).curveTo(-400, 500, 100, 900);
    b.fill0(focal).fill1(bmp).line(line2).moveTo(5000, 5000).lineTo(5000, 4000).lineTo(4000, 4000);
    Shape s = b.build();
    s.nonZeroWinding = true;
    s.usesScalingStrokes = true;
    return s;
}

// Compares what the shape tag versions have in common. Edge bounds, winding and the stroke scaling
// flags are left to the callers, because the older tags do not store them.
void expectSameShape(const Shape& got, const Shape& want) {
    EXPECT_EQ(got.bounds, want.bounds);
    EXPECT_EQ(got.fills, want.fills);
    EXPECT_EQ(got.lines, want.lines);
    // Asserted because the loop indexes both lists by the wanted length.
    ASSERT_EQ(got.edges.size(), want.edges.size());
    for (std::size_t i = 0; i < want.edges.size(); ++i) {
        EXPECT_EQ(got.edges[i], want.edges[i]) << "edge " << i;
    }
}

} // namespace

TEST(Shape, WriterOutputReadsBackIdentically) {
    const Shape want = richShape();
    MovieWriter w;
    const auto id = w.defineShape(want);
    const auto movie = roundTrip(w);
    const Shape* got = movie->findAs<Shape>(id);
    ASSERT_NE(got, nullptr);
    expectSameShape(*got, want);
    // These last fields need the newest shape tag, so defineShape called without a version must
    // choose one that carries them.
    EXPECT_EQ(got->edgeBounds, want.edgeBounds);
    EXPECT_TRUE(got->nonZeroWinding);
    EXPECT_TRUE(got->usesScalingStrokes);
    EXPECT_FALSE(got->usesNonScalingStrokes);
}

TEST(Shape, OlderShapeTagsDropAlphaAndKeepRoundStrokes) {
    ShapeBuilder b;
    // The colours are opaque because versions 1 and 2 store no alpha and read back as 255; any
    // other alpha would make the comparison fail there.
    b.fill1(b.addFill(solid({10, 20, 30, 255})));
    LineStyle l;
    l.width = 40;
    l.color = {1, 2, 3, 255};
    b.line(b.addLine(l)).rectangle({-100, 100, -50, 50});
    const Shape want = b.build();
    for (int version = 1; version <= 3; ++version) {
        MovieWriter w;
        const auto id = w.defineShape(want, version);
        const auto movie = roundTrip(w);
        const Shape* got = movie->findAs<Shape>(id);
        ASSERT_NE(got, nullptr) << "version " << version;
        expectSameShape(*got, want);
        // These tags hold a single rectangle, which has to serve as edge bounds as well.
        EXPECT_EQ(got->edgeBounds, got->bounds);
        EXPECT_EQ(got->lines[0].join, JoinStyle::Round);
    }
}

TEST(Shape, BitmapFillKindsCarryRepeatAndSmoothingFlags) {
    // Repeat and smoothing are not stored as flags of their own; each of the four combinations has
    // its own fill type code, so all four are tried.
    for (const bool repeat : {true, false}) {
        for (const bool smoothed : {true, false}) {
            ShapeBuilder b;
            b.fill1(b.addFill(bitmapFill(repeat, smoothed))).rectangle({0, 20, 0, 20});
            MovieWriter w;
            const auto id = w.defineShape(b.build());
            const auto movie = roundTrip(w);
            const FillStyle& f = movie->findAs<Shape>(id)->fills.at(0);
            EXPECT_EQ(f.kind, FillKind::Bitmap);
            EXPECT_EQ(f.bitmapRepeat, repeat);
            EXPECT_EQ(f.bitmapSmoothed, smoothed);
            EXPECT_EQ(f.bitmapId, 7);
        }
    }
}

namespace {

// Packs one straight edge record. The first bit marks an edge and the second a straight one; the
// flag after the width says that both deltas follow. Deltas must fit in 16 signed bits.
void straightEdge(BitWriter& w, std::int32_t dx, std::int32_t dy) {
    w.ub(1, 1);
    w.ub(1, 1);
    // The field holds the bit count less two, hence 14 for 16.
    w.ub(4, 14); // 16-bit deltas
    w.flag(true);
    w.sb(16, dx);
    w.sb(16, dy);
}

} // namespace

// Hand-packed records: a StyleChange with new style arrays restarts the
// numbering, which the reader maps into one shape-wide table.
TEST(Shape, NewStyleArraysAreAppendedToTheFlatTables) {
    BitWriter w;
    // The character id, by which the shape is looked up further down.
    w.u16(1);
    writeRect(w, {0, 100, 0, 100});
    w.u8(1);
    writeFillStyle(w, solid({255, 0, 0, 255}), 2);
    w.u8(1);
    LineStyle black;
    black.width = 20;
    writeLineStyle(w, black, 2);
    // Widths of the fill and line indices in the records that follow: one bit each, enough for 0
    // and 1.
    w.ub(4, 1);
    w.ub(4, 1);
    // move to (10, 10), fill1 = 1, line = 1
    w.ub(6, 0b001101);
    // Five bits give the width of the two move fields, here 6. The order is fixed: move, fill0,
    // fill1, line, new styles, each present only if its flag is set.
    w.ub(5, 6);
    w.sb(6, 10);
    w.sb(6, 10);
    w.ub(1, 1);
    w.ub(1, 1);
    straightEdge(w, 50, 0);
    // new styles [green, blue], no lines; fill1 = 1 of the new table
    w.ub(6, 0b010100);
    // The index still has the old width of one bit and stands before the new arrays, yet it counts
    // in the new table, so 1 means green.
    w.ub(1, 1);
    w.u8(2);
    writeFillStyle(w, solid({0, 255, 0, 255}), 2);
    writeFillStyle(w, solid({0, 0, 255, 255}), 2);
    w.u8(0);
    // The new arrays bring new widths. Two bits allow the index 3 used below; with no line styles
    // the line index takes no bits.
    w.ub(4, 2);
    w.ub(4, 0);
    straightEdge(w, 0, 50);
    // fill0 = 3 (past the new table: no fill), fill1 = 2
    w.ub(6, 0b000110);
    w.ub(2, 3);
    w.ub(2, 2);
    straightEdge(w, -50, 0);
    // Six zero bits end the records; without them the reader would go on into whatever follows.
    w.ub(6, 0);

    MovieWriter movie;
    // Tag 22 is DefineShape2, which matches the version 2 given to the style writers above.
    movie.rawTag(22, w.take());
    const auto parsed = roundTrip(movie);
    const Shape* s = parsed->findAs<Shape>(1);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->fills.size(), 3u);
    EXPECT_EQ(s->fills[1].color, (Rgba{0, 255, 0, 255}));
    ASSERT_EQ(s->lines.size(), 1u);
    ASSERT_EQ(s->edges.size(), 3u);
    struct Expected {
        Point from, to;
        std::uint32_t fill0, fill1, line;
    };
    // Red is 1 in the flat table, so the new table's 1 and 2 become 2 and 3, and its 3, which
    // names nothing, becomes 0. The line falls back to 0 from the second edge on because the new
    // arrays hold no lines.
    const Expected expected[] = {{{10, 10}, {60, 10}, 0, 1, 1},
                                 {{60, 10}, {60, 60}, 0, 2, 0},
                                 {{60, 60}, {10, 60}, 0, 3, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        const Edge& e = s->edges[i];
        EXPECT_EQ(e.from, expected[i].from) << i;
        EXPECT_EQ(e.to, expected[i].to) << i;
        EXPECT_EQ(e.fill0, expected[i].fill0) << i;
        EXPECT_EQ(e.fill1, expected[i].fill1) << i;
        EXPECT_EQ(e.line, expected[i].line) << i;
        EXPECT_TRUE(e.startsSubpath) << "a style change precedes every edge here";
    }
}

TEST(Shape, BrokenShapeRecordsLeaveNoCharacterAndAWarning) {
    MovieWriter w;
    const auto id = w.defineShape(richShape());
    auto bytes = w.bytes();
    // Cut the movie inside the shape's records and fix up no lengths: the
    // tag claims more than remains.
    bytes.resize(bytes.size() - 20);
    const auto result = parseMovie(bytes);
    // The damage costs the movie its shape but not the whole parse: the result is a movie without
    // the character, and a warning.
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.movie->find(id), nullptr);
    EXPECT_FALSE(result.movie->warnings.empty());
}

TEST(MorphShape, InterpolatesEdgesAndStylesByRatio) {
    MorphShape m;
    m.startBounds = {0, 100, 0, 100};
    m.endBounds = {0, 200, 0, 300};
    m.startEdgeBounds = m.startBounds;
    m.endEdgeBounds = m.endBounds;
    MorphFillStyle fill;
    fill.start = solid({0, 0, 0, 255});
    fill.end = solid({200, 100, 50, 55});
    m.fills.push_back(fill);
    MorphLineStyle line;
    line.start.width = 20;
    line.end.width = 60;
    m.lines.push_back(line);
    Edge s;
    s.from = {0, 0};
    s.to = {100, 0};
    s.fill1 = 1;
    s.line = 1;
    s.startsSubpath = true;
    // Copied from the start edge, so both sides share styles and subpath flag and differ in the
    // end point only.
    Edge e = s;
    e.to = {200, 300};
    m.startEdges = {s};
    m.endEdges = {e};

    const Shape start = morphAt(m, 0);
    EXPECT_EQ(start.edges.at(0), s);
    EXPECT_EQ(start.fills.at(0).color, (Rgba{0, 0, 0, 255}));
    // Ratios run from 0 to 65535, and the last one must give the end shape exactly.
    const Shape end = morphAt(m, 65535);
    EXPECT_EQ(end.edges.at(0).to, (Point{200, 300}));
    EXPECT_EQ(end.bounds, m.endBounds);
    // 32768 / 65535 lies just above one half, so results are rounded: x goes from 100 to 150.0008,
    // which gives 150, and alpha falls from 255 to 154.998, which gives 155. Cutting off the
    // fraction would give 154.
    const Shape half = morphAt(m, 32768);
    EXPECT_EQ(half.edges.at(0).to, (Point{150, 150}));
    EXPECT_EQ(half.fills.at(0).color, (Rgba{100, 50, 25, 155}));
    EXPECT_EQ(half.lines.at(0).width, 40);
    EXPECT_EQ(half.edges.at(0).fill1, 1u);
}

TEST(MorphShape, WriterOutputReadsBackWithEdgesPaired) {
    for (const int version : {1, 2}) {
        MorphShape m;
        m.startBounds = m.startEdgeBounds = {0, 1000, 0, 1000};
        m.endBounds = m.endEdgeBounds = {0, 2000, 0, 500};
        MorphFillStyle grad;
        grad.start = gradient(FillKind::RadialGradient);
        grad.end = grad.start;
        // Start and end differ in the matrix and in one stop's ratio, the parts that a morph
        // gradient stores twice. The number of stops has to be the same on both sides.
        grad.end.gradient.matrix = Matrix::scale(2, 2);
        grad.end.gradient.stops[1].ratio = 200;
        m.fills.push_back(grad);
        MorphLineStyle line;
        line.start.width = 20;
        line.end.width = 100;
        line.start.color = {1, 2, 3, 4};
        line.end.color = {5, 6, 7, 8};
        // Joins and caps are set for version 2 only; the version 1 line record holds just widths
        // and colours.
        if (version == 2) {
            line.start.join = line.end.join = JoinStyle::Bevel;
            line.start.startCap = line.end.startCap = CapStyle::Square;
        }
        m.lines.push_back(line);
        ShapeBuilder sb;
        // Empty styles give the builder something for index 1 to refer to. Only its edges are
        // used; the real styles are those in the morph.
        sb.addFill({});
        sb.addLine({});
        sb.fill1(1).line(1).moveTo(0, 0).lineTo(1000, 0).curveTo(1000, 1000, 0, 1000).lineTo(0, 0);
        m.startEdges = sb.build().edges;
        ShapeBuilder eb;
        // This outline has the same sequence of line, curve and line as the start, because edges
        // are paired by position.
        eb.moveTo(0, 0).lineTo(2000, 0).curveTo(2000, 500, 0, 500).lineTo(0, 0);
        m.endEdges = eb.build().edges;
        // The end outline was built without styles, while the reader gives end edges the styles of
        // their start partners, so the expected edges are filled in to match.
        for (std::size_t i = 0; i < m.endEdges.size(); ++i) {
            m.endEdges[i].fill1 = m.startEdges[i].fill1;
            m.endEdges[i].line = m.startEdges[i].line;
        }

        MovieWriter w;
        const auto id = w.defineMorphShape(m, version);
        const auto movie = roundTrip(w);
        const MorphShape* got = movie->findAs<MorphShape>(id);
        ASSERT_NE(got, nullptr) << "version " << version;
        EXPECT_EQ(got->startBounds, m.startBounds);
        EXPECT_EQ(got->endBounds, m.endBounds);
        EXPECT_EQ(got->fills.at(0).start, m.fills[0].start);
        EXPECT_EQ(got->fills.at(0).end, m.fills[0].end);
        EXPECT_EQ(got->lines.at(0).start, m.lines[0].start);
        EXPECT_EQ(got->lines.at(0).end, m.lines[0].end);
        EXPECT_EQ(got->startEdges, m.startEdges);
        EXPECT_EQ(got->endEdges, m.endEdges);
    }
}

TEST(MorphShape, StraightEdgePairedWithCurveBecomesACurve) {
    MorphShape m;
    m.fills.push_back({});
    ShapeBuilder sb;
    sb.fill1(1).moveTo(0, 0).lineTo(100, 0);
    ShapeBuilder eb;
    // The control point lies off the straight line, so this edge cannot be reduced to a straight
    // one.
    eb.moveTo(0, 0).curveTo(50, 80, 100, 0);
    m.startEdges = sb.build().edges;
    // Set on the edge directly, as the builder was given no fill that index 1 could name.
    m.startEdges[0].fill1 = 1;
    m.endEdges = eb.build().edges;
    MovieWriter w;
    const auto id = w.defineMorphShape(m);
    const auto movie = roundTrip(w);
    const MorphShape* got = movie->findAs<MorphShape>(id);
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->startEdges.size(), 1u);
    EXPECT_TRUE(got->startEdges[0].curved);
    // Both edges of a pair must be of one kind. The straight one gets its midpoint as control
    // point: halfway from (0, 0) to (100, 0) is (50, 0), which leaves its look unchanged.
    EXPECT_EQ(got->startEdges[0].control, (Point{50, 0}));
    EXPECT_EQ(got->endEdges[0].control, (Point{50, 80}));
    // The end edge was written without a fill and takes the one of its start partner.
    EXPECT_EQ(got->endEdges[0].fill1, 1u);
}
