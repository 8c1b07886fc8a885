/*
 * Draws small shapes through the rasterizer and the compositor and checks the pixels that land on
 * the target. A test adds segments to a Rasterizer after reset, hands target and paints to
 * Compositor::begin, and then lets sweep feed coverage to the compositor. Paints are looked up by
 * fill number, so entry 0 is null and stands for no fill. Pixels are premultiplied, with alpha in
 * the top byte.
 */
#include "swf/render/Compositor.h"

#include "swf/render/PixelMath.h"
#include "swf/render/Rasterizer.h"

#include <gtest/gtest.h>

namespace swf::render {
namespace {

constexpr Pixel kRed = 0xffff0000u;
constexpr Pixel kBlue = 0xff0000ffu;

// A square split along a steep diagonal into a red and a blue part.
void addSplitSquare(Rasterizer& r, double size) {
    // The diagonal carries both fills, so along it red and blue share the same pixels. Fill 1 is
    // closed by the bottom, the left side and the short piece of the top; fill 2 by the rest of
    // the top, the right side and the short piece of the bottom.
    r.addSegment(1, 0, size - 1, size, 2, 1);
    r.addSegment(size - 1, size, 0, size, 0, 1);
    r.addSegment(0, size, 0, 0, 0, 1);
    r.addSegment(0, 0, 1, 0, 0, 1);
    r.addSegment(1, 0, size, 0, 0, 2);
    r.addSegment(size, 0, size, size, 0, 2);
    r.addSegment(size, size, size - 1, size, 0, 2);
}

TEST(Compositor, FillsSharingAnEdgeComposeOpaquePixels) {
    // Over a transparent target any seam would show as alpha below 255.
    Surface target(24, 24, 0);
    SolidPaint red(kRed);
    SolidPaint blue(kBlue);
    const std::array<const Paint*, 3> paints{nullptr, &red, &blue};
    Rasterizer r;
    r.reset(24, 24, Antialias::High);
    addSplitSquare(r, 24);
    Compositor compositor;
    compositor.begin(target, paints);
    r.sweep(FillRule::NonZero, compositor);
    int mixed = 0;
    for (Pixel p : target.pixels) {
        EXPECT_EQ(alphaOf(p), 255u);
        // Shares of red and blue must add up to exactly 255, so rounding may neither lose nor gain
        // a step.
        EXPECT_EQ(((p >> 16) & 0xff) + (p & 0xff), 255u) << std::hex << p;
        mixed += ((p >> 16) & 0xff) != 0 && (p & 0xff) != 0 ? 1 : 0;
    }
    // The diagonal crosses 24 rows, so a sweep that skipped the shared pixels would fail here
    // instead of passing the checks above unnoticed.
    EXPECT_GT(mixed, 20);
}

TEST(Compositor, LowQualityLeavesNoPartialAlpha) {
    Surface target(24, 24, 0);
    SolidPaint red(kRed);
    const std::array<const Paint*, 2> paints{nullptr, &red};
    Rasterizer r;
    r.reset(24, 24, Antialias::Low);
    // The corners lie off the pixel grid so that the edges cut through pixels, which would show
    // partial alpha if the low setting smoothed them.
    r.addSegment(3.3, 1.7, 20.1, 9.2, 1, 0);
    r.addSegment(20.1, 9.2, 6.6, 22.9, 1, 0);
    r.addSegment(6.6, 22.9, 3.3, 1.7, 1, 0);
    Compositor compositor;
    compositor.begin(target, paints);
    r.sweep(FillRule::NonZero, compositor);
    int painted = 0;
    for (Pixel p : target.pixels) {
        EXPECT_TRUE(p == 0 || p == kRed) << std::hex << p;
        painted += p == kRed ? 1 : 0;
    }
    // The triangle's area is about 166 pixels, so this bound leaves room for how edge pixels are
    // decided.
    EXPECT_GT(painted, 100);
}

TEST(Compositor, PartialCoverBlendsOverTheTarget) {
    Surface target(4, 1, 0xff000000u); // opaque black
    SolidPaint white(0xffffffffu);
    const std::array<const Paint*, 2> paints{nullptr, &white};
    Rasterizer r;
    r.reset(4, 1, Antialias::High);
    r.addSegment(0, 0, 0, 1, 0, 1); // left side, going down: fill on its right
    // The right side at x = 2.5 covers half of pixel 2: half white over black gives 127.5, rounded
    // up to 128 (0x80).
    r.addSegment(2.5, 1, 2.5, 0, 0, 1);
    Compositor compositor;
    compositor.begin(target, paints);
    r.sweep(FillRule::NonZero, compositor);
    EXPECT_EQ(target.at(1, 0), 0xffffffffu);
    EXPECT_EQ(target.at(2, 0), 0xff808080u);
    EXPECT_EQ(target.at(3, 0), 0xff000000u);
}

TEST(Compositor, TranslucentPaintBlendsSourceOver) {
    Surface target(2, 1, 0xff0000ffu);
    SolidPaint halfRed(premultiply(Rgba{255, 0, 0, 128}));
    const std::array<const Paint*, 2> paints{nullptr, &halfRed};
    Rasterizer r;
    r.reset(2, 1, Antialias::High);
    r.addSegment(0, 1, 0, 0, 1, 0);
    r.addSegment(1, 0, 1, 1, 1, 0);
    Compositor compositor;
    compositor.begin(target, paints);
    r.sweep(FillRule::NonZero, compositor);
    // The paint is 0x80800000 once premultiplied, and the backdrop keeps 255 - 128 = 127 (0x7f) of
    // its blue.
    EXPECT_EQ(target.at(0, 0), 0xff80007fu);
    EXPECT_EQ(target.at(1, 0), 0xff0000ffu);
}

TEST(Compositor, MaskScalesWhatIsDrawn) {
    Surface target(3, 1, 0);
    SolidPaint white(0xffffffffu);
    const std::array<const Paint*, 2> paints{nullptr, &white};
    Mask mask(3, 1);
    mask.row(0)[0] = 255;
    // 51 is a fifth of 255, so all four premultiplied channels of white drop to 51 (0x33). The
    // third mask entry is left unset and must hide its pixel.
    mask.row(0)[1] = 51;
    Rasterizer r;
    r.reset(3, 1, Antialias::High);
    r.addSegment(0, 1, 0, 0, 1, 0);
    r.addSegment(3, 0, 3, 1, 1, 0);
    Compositor compositor;
    compositor.begin(target, paints, &mask);
    r.sweep(FillRule::NonZero, compositor);
    EXPECT_EQ(target.at(0, 0), 0xffffffffu);
    EXPECT_EQ(target.at(1, 0), 0x33333333u);
    EXPECT_EQ(target.at(2, 0), 0u);
}

} // namespace
} // namespace swf::render
