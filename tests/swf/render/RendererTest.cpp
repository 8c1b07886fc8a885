/*
 * Draws small shapes, text, morphs and masks through a Renderer and checks chosen pixels of the
 * Surface. Shapes are built by hand from edges in twips whose fill and line numbers count from 1,
 * with 0 for none, and kPixels brings them to pixels. Bitmaps and fonts are found through
 * callbacks set before drawing. A clip is first drawn into a Mask, which is then passed to
 * drawShape. Surfaces start at 0, so an untouched pixel reads as fully transparent.
 */
#include "swf/render/Renderer.h"

#include "swf/render/PixelMath.h"

#include <gtest/gtest.h>

namespace swf::render {
namespace {

// One pixel is 20 twips; the tests draw at 1:1.
const Matrix kPixels = Matrix::scale(1.0 / 20.0, 1.0 / 20.0);
// Pixels hold alpha in the top byte, followed by red, green and blue.
constexpr Pixel kRed = 0xffff0000u;
constexpr Pixel kBlue = 0xff0000ffu;

// fill0 lies to the left of the direction from one point to the other as seen on screen, and fill1
// to the right. Swapping the ends without swapping the fills turns a shape inside out.
Edge line(Point from, Point to, std::uint32_t fill0, std::uint32_t fill1, std::uint32_t style = 0) {
    Edge e;
    e.from = from;
    e.to = to;
    e.fill0 = fill0;
    e.fill1 = fill1;
    e.line = style;
    return e;
}

FillStyle solid(Rgba color) {
    FillStyle f;
    f.color = color;
    return f;
}

// An axis-aligned rectangle in pixels, clockwise on screen, fill on its right.
void addRect(Shape& s, int x0, int y0, int x1, int y1, std::uint32_t fill,
             std::uint32_t style = 0) {
    const Point a{x0 * 20, y0 * 20}, b{x1 * 20, y0 * 20}, c{x1 * 20, y1 * 20}, d{x0 * 20, y1 * 20};
    s.edges.push_back(line(a, b, 0, fill, style));
    s.edges.push_back(line(b, c, 0, fill, style));
    s.edges.push_back(line(c, d, 0, fill, style));
    s.edges.push_back(line(d, a, 0, fill, style));
}

TEST(Renderer, FillsSplitByADiagonalCoverEveryPixel) {
    // A 20 x 20 square cut from (1, 0) to (19, 20): red on the left, blue on the right.
    Shape shape;
    shape.fills = {solid(Rgba{255, 0, 0, 255}), solid(Rgba{0, 0, 255, 255})};
    const Point tl{0, 0}, top{20, 0}, tr{400, 0}, br{400, 400}, bottom{380, 400}, bl{0, 400};
    // The diagonal is stored once and carries both fills. It runs downwards, so its right-hand
    // side is the left of the screen: fill 1, red. The remaining edges have a fill on one side
    // only.
    shape.edges = {line(tl, top, 0, 1),   line(top, bottom, 2, 1), line(bottom, bl, 0, 1),
                   line(bl, tl, 0, 1),    line(top, tr, 0, 2),     line(tr, br, 0, 2),
                   line(br, bottom, 0, 2)};
    for (auto quality : {Antialias::Low, Antialias::High}) {
        Renderer renderer;
        renderer.setQuality(quality);
        Surface target(20, 20, 0);
        renderer.drawShape(target, shape, kPixels, ColorTransform{});
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const Pixel p = target.at(x, y);
                EXPECT_EQ(alphaOf(p), 255u) << x << "," << y;
                // Premultiplied red and blue add up to 255 only if the two fills share the whole
                // pixel, with no background showing through and neither counted twice.
                EXPECT_EQ(((p >> 16) & 0xff) + (p & 0xff), 255u) << x << "," << y;
            }
        }
        EXPECT_EQ(target.at(0, 10), kRed);
        EXPECT_EQ(target.at(19, 10), kBlue);
    }
}

TEST(Renderer, StrokesDrawOverFills) {
    Shape shape;
    shape.fills = {solid(Rgba{0, 0, 255, 255})};
    LineStyle red;
    red.width = 40; // two pixels
    red.color = Rgba{255, 0, 0, 255};
    shape.lines = {red};
    addRect(shape, 4, 4, 16, 16, 1, 1);
    Renderer renderer;
    Surface target(20, 20, 0);
    renderer.drawShape(target, shape, kPixels, ColorTransform{});
    // The stroke is centred on the edge at x = 4 and two pixels wide, so it spans 3..5, which is
    // columns 3 and 4.
    EXPECT_EQ(target.at(4, 10), kRed);  // inside the stroke, over the fill
    EXPECT_EQ(target.at(3, 10), kRed);  // the stroke's outer half
    EXPECT_EQ(target.at(5, 10), kBlue); // the fill beyond it
    // The round join covers a quarter disc of the outer corner pixel.
    EXPECT_NEAR(alphaOf(target.at(3, 3)), 255 * 0.785, 12);
    EXPECT_EQ(target.at(2, 2), 0u);
    EXPECT_EQ(target.at(1, 10), 0u);
}

TEST(Renderer, ThinAndHairlineStrokesAreOnePixelWide) {
    // These are 0, a quarter and one whole pixel; each must come out one pixel wide.
    for (Twips width : {0, 5, 20}) {
        Shape shape;
        LineStyle style;
        style.width = width;
        // Without caps the stroke stops exactly at rows 2 and 18 instead of reaching past its end
        // points.
        style.startCap = style.endCap = CapStyle::None;
        shape.lines = {style};
        // Half a pixel to either side of x = 5.5 fills column 5 exactly. On a whole coordinate the
        // stroke would be spread over two columns.
        shape.edges = {line(Point{110, 40}, Point{110, 360}, 0, 0, 1)}; // x = 5.5 px
        Renderer renderer;
        Surface target(12, 20, 0);
        renderer.drawShape(target, shape, kPixels, ColorTransform{});
        for (int y = 2; y < 18; ++y) {
            EXPECT_EQ(target.at(5, y), 0xff000000u) << "width " << width << " row " << y;
            EXPECT_EQ(target.at(4, y), 0u);
            EXPECT_EQ(target.at(6, y), 0u);
        }
    }
}

TEST(Renderer, ColorTransformAppliesToFills) {
    Shape shape;
    shape.fills = {solid(Rgba{200, 100, 0, 255})};
    addRect(shape, 0, 0, 4, 4, 1);
    ColorTransform t;
    t.rMult = 128;
    t.bAdd = 255;
    t.aMult = 128;
    Renderer renderer;
    Surface target(4, 4, 0);
    renderer.drawShape(target, shape, kPixels, t);
    // Red is 200 * 128 / 256 = 100, blue is 0 + 255, and alpha is 255 * 128 / 256 = 127.5, cut to
    // 127. The transform works on the colour before it is premultiplied.
    EXPECT_EQ(target.at(1, 1), premultiply(Rgba{100, 100, 255, 127}));
}

TEST(Renderer, GradientFillFollowsItsMatrix) {
    // The gradient square scaled to 256 pixels across, centred at x = 128.
    FillStyle g;
    g.kind = FillKind::LinearGradient;
    // The matrix maps gradient units to twips: 32768 units become 256 * 20 = 5120 twips, and the
    // shift of 2560 puts the centre at pixel 128.
    g.gradient.matrix = Matrix{256.0 * 20.0 / 32768.0, 0.0, 0.0, 1.0, 128.0 * 20.0, 0.0};
    g.gradient.stops = {{0, Rgba{0, 0, 0, 255}}, {255, Rgba{0, 0, 255, 255}}};
    Shape shape;
    shape.fills = {g};
    addRect(shape, 0, 0, 256, 2, 1);
    Renderer renderer;
    Surface target(256, 2, 0);
    renderer.drawShape(target, shape, kPixels, ColorTransform{});
    EXPECT_EQ(target.at(0, 0), 0xff000000u);
    // The centre of pixel 100 has ratio 100.5 / 256, which falls in ramp entry 100, where blue is
    // 100.
    EXPECT_EQ(target.at(100, 1) & 0xff, 100u);
    EXPECT_EQ(target.at(255, 0), 0xff0000ffu);
}

TEST(Renderer, BitmapFillsComeFromTheLookup) {
    Bitmap bitmap;
    bitmap.width = 1;
    bitmap.height = 1;
    bitmap.pixels = {0xff00ff00u};
    FillStyle f;
    f.kind = FillKind::Bitmap;
    f.bitmapId = 7;
    f.bitmapMatrix = Matrix::scale(20.0, 20.0); // one bitmap pixel per device pixel
    Shape shape;
    shape.fills = {f};
    addRect(shape, 0, 0, 3, 3, 1);
    Renderer renderer;
    // The callback hands out a pointer to the local bitmap, and a null pointer for any other id.
    renderer.setBitmaps([&](CharacterId id) { return id == 7 ? &bitmap : nullptr; });
    Surface target(3, 3, 0);
    renderer.drawShape(target, shape, kPixels, ColorTransform{});
    // The box is three pixels wide over a bitmap of one, so this pixel also relies on coordinates
    // past the bitmap's edge being brought back to its only texel.
    EXPECT_EQ(target.at(2, 2), 0xff00ff00u);
    shape.fills[0].bitmapId = 8; // unknown: nothing drawn
    Surface empty(3, 3, 0);
    renderer.drawShape(empty, shape, kPixels, ColorTransform{});
    EXPECT_EQ(empty.at(1, 1), 0u);
}

TEST(Renderer, ClipMaskLimitsDrawing) {
    Shape clipShape;
    clipShape.fills = {solid(Rgba{1, 2, 3, 4})}; // colour is irrelevant to a mask
    addRect(clipShape, 0, 0, 5, 10, 1);
    Shape content;
    content.fills = {solid(Rgba{255, 0, 0, 255})};
    addRect(content, 0, 0, 10, 10, 1);
    Renderer renderer;
    Mask mask(10, 10);
    renderer.addShapeToMask(mask, clipShape, kPixels);
    Surface target(10, 10, 0);
    renderer.drawShape(target, content, kPixels, ColorTransform{}, &mask);
    EXPECT_EQ(target.at(4, 5), kRed);
    EXPECT_EQ(target.at(5, 5), 0u);

    // A nested clip narrows the outer one.
    Shape innerShape;
    innerShape.fills = {solid(Rgba{})};
    addRect(innerShape, 3, 0, 10, 10, 1);
    Mask inner(10, 10);
    renderer.addShapeToMask(inner, innerShape, kPixels);
    // drawShape takes a single mask, so nested clips are first combined into one. The outer clip
    // covers 0..5 and the inner one 3..10, which leaves columns 3 and 4.
    inner.intersect(mask);
    Surface nested(10, 10, 0);
    renderer.drawShape(nested, content, kPixels, ColorTransform{}, &inner);
    EXPECT_EQ(nested.at(2, 5), 0u);
    EXPECT_EQ(nested.at(3, 5), kRed);
    EXPECT_EQ(nested.at(6, 5), 0u);
}

TEST(Renderer, AMaskIsTheAreaOfItsFillsAlone) {
    // A 4-pixel outline round the filled box, and a stroke with no fill at all.
    Shape clipShape;
    clipShape.fills = {solid(Rgba{})};
    LineStyle thick;
    // 80 twips are four pixels, two to each side of the edge. Around x = 3 the outline would cover
    // 1..5, and so pixel 2, if strokes counted.
    thick.width = 80;
    clipShape.lines = {thick};
    addRect(clipShape, 3, 3, 7, 7, 1, 1);
    // This stroke is centred at y = 1 and would cover rows up to 3, among them the row checked
    // last.
    clipShape.edges.push_back(line({0, 20}, {200, 20}, 0, 0, 1));
    Renderer renderer;
    Mask mask(10, 10);
    renderer.addShapeToMask(mask, clipShape, kPixels);
    EXPECT_EQ(mask.at(5, 5), 255);
    EXPECT_EQ(mask.at(2, 5), 0) << "under the outline";
    EXPECT_EQ(mask.at(5, 1), 0) << "under the lone stroke";
}

TEST(Renderer, TextPlacesGlyphsAtTheirSizeAndColour) {
    // One square glyph filling the em above the baseline.
    Font font;
    font.unitsPerEm = 1024.0;
    Shape glyph;
    // y points down and the baseline is y = 0, so a glyph standing on it has negative coordinates.
    const Point a{0, -1024}, b{1024, -1024}, c{1024, 0}, d{0, 0};
    // The edges name fill 1 although the glyph lists no fill styles; the colour comes from the
    // run.
    glyph.edges = {line(a, b, 0, 1), line(b, c, 0, 1), line(c, d, 0, 1), line(d, a, 0, 1)};
    font.glyphs = {glyph};
    Text text;
    GlyphRun run;
    run.fontId = 3;
    run.color = Rgba{0, 255, 0, 255};
    run.x = 40;       // 2 px
    run.y = 200;      // baseline at 10 px
    run.height = 100; // 5 px em
    // Each advance is 120 twips, or 6 pixels, against a glyph 5 pixels wide. The second one
    // therefore starts at 2 + 6 = 8 and leaves column 7 empty.
    run.glyphs = {GlyphEntry{0, 120}, GlyphEntry{0, 120}};
    text.runs = {run};
    Renderer renderer;
    renderer.setFonts([&](std::uint16_t id) { return id == 3 ? &font : nullptr; });
    Surface target(16, 12, 0);
    renderer.drawText(target, text, kPixels, ColorTransform{});
    EXPECT_EQ(target.at(2, 5), 0xff00ff00u); // first glyph: x 2..7, y 5..10
    EXPECT_EQ(target.at(6, 9), 0xff00ff00u);
    EXPECT_EQ(target.at(7, 7), 0u); // gap before the second glyph at x 8
    EXPECT_EQ(target.at(8, 7), 0xff00ff00u);
    EXPECT_EQ(target.at(4, 10), 0u); // below the baseline
}

TEST(Renderer, MorphDrawsTheInterpolatedShape) {
    MorphShape morph;
    MorphFillStyle fill;
    fill.start = solid(Rgba{255, 0, 0, 255});
    fill.end = solid(Rgba{0, 0, 255, 255});
    morph.fills = {fill};
    Shape small;
    addRect(small, 0, 0, 2, 2, 1);
    Shape large;
    addRect(large, 0, 0, 10, 10, 1);
    // Both outlines come from the same helper, so edge i of the start corresponds to edge i of the
    // end.
    morph.startEdges = small.edges;
    morph.endEdges = large.edges;
    Renderer renderer;
    Surface start(10, 10, 0);
    // The ratio runs from 0, the start shape and colour, to 65535, the end ones.
    renderer.drawMorph(start, morph, 0, kPixels, ColorTransform{});
    EXPECT_EQ(start.at(1, 1), kRed);
    EXPECT_EQ(start.at(5, 5), 0u);
    Surface end(10, 10, 0);
    renderer.drawMorph(end, morph, 65535, kPixels, ColorTransform{});
    EXPECT_EQ(end.at(9, 9), kBlue);
}

} // namespace
} // namespace swf::render
