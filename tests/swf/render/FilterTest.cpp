/*
 * Runs the blur, shadow and convolution filters on tiny surfaces whose results can be worked out
 * by hand, then the filter list and the decoder that turns raw records into parameters. Filters
 * change the surface they are given, so a test that applies one twice has to refill the pixels
 * first. Pixels are premultiplied throughout. The later tests feed in NaN, oversized and truncated
 * values to fix what happens at the limits.
 */
#include "swf/render/PixelMath.h"
#include "swf/render/filters/ApplyFilters.h"
#include "swf/render/filters/BoxBlur.h"
#include "swf/render/filters/ConvolutionFilter.h"
#include "swf/render/filters/DecodeFilter.h"
#include "swf/render/filters/ShadowFilter.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace swf::render {
namespace {

constexpr Pixel kRed = packPixel(255, 255, 0, 0);
constexpr Pixel kBlack = packPixel(255, 0, 0, 0);

AlphaPlane rowWithOnePixel(int width, int at) {
    AlphaPlane plane(width, 1);
    plane.values[static_cast<std::size_t>(at)] = 255;
    return plane;
}

std::vector<int> valuesOf(const AlphaPlane& plane) {
    return {plane.values.begin(), plane.values.end()};
}

TEST(BoxBlur, OnePixelSpreadsAsTheBoxPassesDo) {
    struct Case {
        float size;
        int passes;
        std::vector<int> expected;
    };
    // The results are cut down, not rounded. Size 2 weighs three pixels by 1/4, 1/2 and 1/4: 63.75
    // becomes 63 and 127.5 becomes 127. A second pass of size 3 over 85, 85, 85 gives 28, 56, 85,
    // 56, 28.
    const Case cases[] = {
        {3.0f, 1, {0, 0, 85, 85, 85, 0, 0}},   // an odd size: whole pixels
        {2.0f, 1, {0, 0, 63, 127, 63, 0, 0}},  // an even size: half pixels at the ends
        {3.0f, 2, {0, 28, 56, 85, 56, 28, 0}}, // two passes reach twice as far
        {5.0f, 1, {0, 51, 51, 51, 51, 51, 0}},
        {1.0f, 3, {0, 0, 0, 255, 0, 0, 0}}, // a box of one pixel changes nothing
        {3.0f, 0, {0, 0, 0, 255, 0, 0, 0}}, // nor do zero passes
    };
    for (const Case& c : cases) {
        AlphaPlane plane = rowWithOnePixel(7, 3);
        // The vertical size of 0 switches off blurring in that direction, so the single row loses
        // nothing to the empty space above and below.
        blurPlane(plane, c.size, 0.0f, c.passes);
        EXPECT_EQ(valuesOf(plane), c.expected) << "size " << c.size << " passes " << c.passes;
    }
}

TEST(BoxBlur, ReachMatchesWhatTheBlurTouches) {
    EXPECT_EQ(blurReach(3.0f, 1), 1);
    EXPECT_EQ(blurReach(3.0f, 2), 2);
    // The half pixels at the ends of an even box still count as touched, hence a reach of 1 for
    // size 2.
    EXPECT_EQ(blurReach(2.0f, 1), 1);
    EXPECT_EQ(blurReach(1.0f, 3), 0);
    // Sizes and pass counts above their limits act like the limit itself, and a NaN size reaches
    // nowhere.
    EXPECT_EQ(blurReach(1e9f, 1), blurReach(kMaxBlurSize, 1));
    EXPECT_EQ(blurReach(std::numeric_limits<float>::quiet_NaN(), 3), 0);
    EXPECT_EQ(blurReach(4.0f, 1000), blurReach(4.0f, kMaxBlurPasses));
}

TEST(BoxBlur, SurfaceKeepsColourWithinAlpha) {
    Surface s(5, 5);
    // Index 12 is the centre, 2 * 5 + 2. A 3 x 3 box spreads its alpha as 255 / 9, cut down to 28,
    // and the corner is two pixels away, out of reach.
    s.pixels[12] = packPixel(255, 255, 128, 1);
    blurSurface(s, 3.0f, 3.0f, 1);
    EXPECT_EQ(alphaOf(s.at(2, 2)), 28u);
    EXPECT_EQ(alphaOf(s.at(1, 1)), 28u);
    EXPECT_EQ(alphaOf(s.at(0, 0)), 0u);
    for (Pixel p : s.pixels)
        EXPECT_LE((p >> 16) & 0xff, alphaOf(p));
}

// A row of two red pixels, its shadow one pixel to the right, unblurred.
TEST(ShadowFilter, KnockoutInnerAndHideObject) {
    struct Case {
        const char* name;
        bool inner, knockout, hideObject;
        std::vector<Pixel> expected;
    };
    // The shadow of pixels 1 and 2 falls on 2 and 3. The outer kind shows where the object doesn't
    // cover it. The inner kind darkens object pixels the moved shape leaves uncovered, here pixel
    // 1. Knockout removes the object and keeps the shadow outside it, or inside it for the inner
    // kind; hideObject shows the whole shadow.
    const Case cases[] = {
        {"outer", false, false, false, {0, kRed, kRed, kBlack}},
        {"knockout", false, true, false, {0, 0, 0, kBlack}},
        {"hideObject", false, false, true, {0, 0, kBlack, kBlack}},
        {"inner", true, false, false, {0, kBlack, kRed, 0}},
        {"inner knockout", true, true, false, {0, kBlack, 0, 0}},
    };
    for (const Case& c : cases) {
        Surface s(4, 1);
        s.pixels = {0, kRed, kRed, 0};
        ShadowParams p;
        // A box of one pixel leaves the shadow sharp. The angle keeps its default, which these
        // cases rely on to point right.
        p.blur = {1.0f, 1.0f, 1};
        p.distance = 1.0f;
        p.inner = c.inner;
        p.knockout = c.knockout;
        p.hideObject = c.hideObject;
        applyShadow(s, p, 1.0f);
        EXPECT_EQ(s.pixels, c.expected) << c.name;
    }
}

TEST(ShadowFilter, DistanceGrowsWithTheScale) {
    Surface s(4, 1);
    s.pixels = {kRed, 0, 0, 0};
    ShadowParams p;
    p.blur = {0.0f, 0.0f, 1};
    // The distance is multiplied by the scale given to applyShadow: 1.5 * 2 moves the shadow three
    // pixels, from pixel 0 to pixel 3.
    p.distance = 1.5f;
    p.hideObject = true;
    applyShadow(s, p, 2.0f);
    EXPECT_EQ(s.pixels, (std::vector<Pixel>{0, 0, 0, kBlack}));
}

TEST(ShadowFilter, StrengthScalesAndSaturates) {
    Surface s(1, 1, packPixel(64, 64, 0, 0));
    ShadowParams p;
    p.blur = {0.0f, 0.0f, 1};
    p.strength = 2.0f;
    p.hideObject = true;
    applyShadow(s, p, 1.0f);
    // Alpha 64 times strength 2 gives 128. With the huge strength below, the same faint pixel
    // casts a fully opaque shadow.
    EXPECT_EQ(alphaOf(s.at(0, 0)), 128u);
    p.strength = 1e6f; // kept to the largest strength allowed
    s.pixels = {packPixel(64, 64, 0, 0)};
    applyShadow(s, p, 1.0f);
    EXPECT_EQ(s.at(0, 0), kBlack);
}

ConvolutionParams box3(float centre, float around) {
    ConvolutionParams p;
    p.columns = p.rows = 3;
    // Nine weights are stored for the 3 x 3 matrix, and index 4 is the middle one. The count has
    // to equal columns times rows.
    p.matrix.assign(9, around);
    p.matrix[4] = centre;
    return p;
}

TEST(ConvolutionFilter, IdentityKeepsTheSurface) {
    Surface s(3, 2);
    s.pixels = {kRed, 0, packPixel(255, 1, 2, 3), kBlack, packPixel(255, 9, 200, 9), 0};
    const Surface before = s;
    applyConvolution(s, box3(1.0f, 0.0f));
    EXPECT_EQ(s.pixels, before.pixels);
}

TEST(ConvolutionFilter, EdgesClampOrTakeTheDefaultColour) {
    struct Case {
        const char* name;
        bool clamp, preserveAlpha;
        Rgba defaultColor;
        Pixel expected;
    };
    // On a 1 x 1 surface eight of the nine weights fall outside. Clamping reads the white pixel
    // nine times, 9 * 255 / 9 = 255. With black outside only the centre counts: 255 / 9 = 28,
    // while preserveAlpha keeps alpha at 255.
    const Case cases[] = {
        {"clamped", true, false, Rgba{0, 0, 0, 255}, packPixel(255, 255, 255, 255)},
        {"default white", false, false, Rgba{255, 255, 255, 255}, packPixel(255, 255, 255, 255)},
        {"default black", false, true, Rgba{0, 0, 0, 255}, packPixel(255, 28, 28, 28)},
    };
    for (const Case& c : cases) {
        Surface s(1, 1, packPixel(255, 255, 255, 255));
        ConvolutionParams p = box3(1.0f, 1.0f);
        p.divisor = 9.0f;
        p.clamp = c.clamp;
        p.preserveAlpha = c.preserveAlpha;
        p.defaultColor = c.defaultColor;
        applyConvolution(s, p);
        EXPECT_EQ(s.at(0, 0), c.expected) << c.name;
    }
}

TEST(ConvolutionFilter, MismatchedMatrixOrZeroDivisorIsSafe) {
    Surface s(2, 2, kRed);
    ConvolutionParams wrong = box3(1.0f, 0.0f);
    // Eight weights no longer match 3 x 3, and the filter then leaves the surface as it was.
    wrong.matrix.pop_back();
    applyConvolution(s, wrong);
    EXPECT_EQ(s.at(0, 0), kRed);
    ConvolutionParams zero = box3(1.0f, 0.0f);
    // A divisor of zero must not spoil the pixels either: the identity matrix still yields the
    // same red.
    zero.divisor = 0.0f;
    applyConvolution(s, zero);
    EXPECT_EQ(s.at(1, 1), kRed);
}

TEST(ApplyFilters, BadInputIsClampedWithoutHarm) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ShadowParams shadow;
    shadow.distance = nan;
    shadow.strength = nan;
    BevelParams bevel;
    bevel.angle = nan;
    // The list mixes a huge size, NaN sizes, zero passes and NaN shadow and bevel settings. It
    // runs on a small surface and on an empty one, and the reach is asked for with a NaN scale as
    // well.
    const std::vector<FilterParams> odd = {BlurParams{1e9f, 1e9f, 3}, BlurParams{nan, nan, 2},
                                           BlurParams{4.0f, 4.0f, 0}, shadow, bevel};
    Surface s(3, 3, kRed);
    applyFilters(s, odd, 1.0f);
    Surface empty;
    applyFilters(empty, odd, 1.0f);
    const FilterReach r = filterReach(odd, nan);
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.left, 4096);
}

TEST(ApplyFilters, LongListsAreCut) {
    const std::vector<FilterParams> many(1000, BlurParams{3.0f, 3.0f, 1});
    const FilterReach r = filterReach(many, 1.0f);
    // One pass of size 3 reaches one pixel and the reaches add up, so the total equals the number
    // of filters that were applied.
    EXPECT_EQ(r.left, static_cast<int>(kMaxAppliedFilters));
    Surface s(4, 4, kRed);
    applyFilters(s, many, 1.0f);
    // Transparent space beyond the surface is blurred in, so the corner must lose some of its
    // alpha.
    EXPECT_LT(alphaOf(s.at(0, 0)), 255u);
}

TEST(DecodeFilter, ReadsADropShadowRecord) {
    Filter f;
    f.kind = FilterKind::DropShadow;
    // Sizes, angle and distance are little-endian 16.16 numbers: 0, 0, 5, 0 reads as 0x00050000,
    // or 5. Strength is 8.8, so 0x80, 0x01 is 0x0180, or 1.5. The last byte holds flags in its
    // upper bits and the pass count below them.
    f.data = {0x11,    0x22, 0x33, 0x80,             // colour
              0,       0,    5,    0,    0, 0, 6, 0, // blur 5, 6
              0,       0,    1,    0,    0, 0, 4, 0, // angle 1 radian, distance 4
              0x80,    0x01,                         // strength 1.5
              0xC0 | 3};                             // inner, knockout, no source, 3 passes
    const FilterParams decoded = decodeFilter(f);
    // get_if yields null when the variant holds another kind, so the assertion has to come before
    // the fields are read.
    const auto* p = std::get_if<ShadowParams>(&decoded);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->color, (Rgba{0x11, 0x22, 0x33, 0x80}));
    EXPECT_FLOAT_EQ(p->blur.blurX, 5.0f);
    EXPECT_FLOAT_EQ(p->blur.blurY, 6.0f);
    EXPECT_FLOAT_EQ(p->angle, 1.0f);
    EXPECT_FLOAT_EQ(p->distance, 4.0f);
    EXPECT_FLOAT_EQ(p->strength, 1.5f);
    EXPECT_TRUE(p->inner);
    EXPECT_TRUE(p->knockout);
    EXPECT_TRUE(p->hideObject);
    EXPECT_EQ(p->blur.passes, 3);
}

TEST(DecodeFilter, ShortRecordFiltersNothing) {
    Filter f;
    f.kind = FilterKind::Convolution;
    // The record announces a 200 x 200 matrix but ends after three bytes. Decoding then falls back
    // to an identity colour matrix, which keeps pixels as they are.
    f.data = {200, 200, 0};
    const FilterParams decoded = decodeFilter(f);
    const auto* p = std::get_if<ColorMatrixParams>(&decoded);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->matrix, kIdentityColorMatrix);
}

} // namespace
} // namespace swf::render
