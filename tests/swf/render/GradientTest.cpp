#include "swf/render/GradientPaint.h"
#include "swf/render/GradientRamp.h"
#include "swf/render/PixelMath.h"
#include "swf/render/RampCache.h"

#include <gtest/gtest.h>
#include <vector>

namespace swf::render {
namespace {

const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

TEST(GradientRamp, HitsStopsExactlyAndExtendsEnds) {
    const std::vector<GradientStop> stops{{50, kRed}, {128, kGreen}, {200, kBlue}};
    const auto ramp = GradientRamp::build(stops, Interpolation::Normal, ColorTransform{});
    EXPECT_EQ(ramp.colors[0], 0xffff0000u);
    EXPECT_EQ(ramp.colors[50], 0xffff0000u);
    EXPECT_EQ(ramp.colors[128], 0xff00ff00u);
    EXPECT_EQ(ramp.colors[200], 0xff0000ffu);
    EXPECT_EQ(ramp.colors[255], 0xff0000ffu);
    EXPECT_EQ(ramp.colors[164], 0xff007f7fu); // halfway from green to blue, truncated
    EXPECT_TRUE(ramp.opaque);
}

// Stops at one ratio each keep an entry of their own, one step apart.
TEST(GradientRamp, StopsAtTheSameRatioEachShowOneStepApart) {
    const std::vector<GradientStop> stops{{10, kRed}, {10, kGreen}, {10, kBlue}, {200, kRed}};
    const auto ramp = GradientRamp::build(stops, Interpolation::Normal, ColorTransform{});
    EXPECT_EQ(ramp.colors[9], 0xffff0000u);
    EXPECT_EQ(ramp.colors[10], 0xffff0000u);
    EXPECT_EQ(ramp.colors[11], 0xff00ff00u);
    EXPECT_EQ(ramp.colors[12], 0xff0000ffu);
    EXPECT_EQ(ramp.colors[200], 0xffff0000u);
}

TEST(GradientRamp, LinearRgbInterpolatesInLinearLight) {
    const std::vector<GradientStop> stops{{0, Rgba{0, 0, 0, 255}}, {254, Rgba{255, 255, 255, 255}}};
    const auto normal = GradientRamp::build(stops, Interpolation::Normal, ColorTransform{});
    const auto linear = GradientRamp::build(stops, Interpolation::LinearRgb, ColorTransform{});
    EXPECT_EQ(normal.colors[127] & 0xff, 127u); // 127.5 truncated
    EXPECT_EQ(linear.colors[127] & 0xff, 187u); // half the light is brighter than mid-grey
    EXPECT_EQ(linear.colors[254], 0xffffffffu);
}

TEST(GradientRamp, ColorTransformAndAlphaArePremultiplied) {
    const std::vector<GradientStop> stops{{0, Rgba{255, 255, 255, 255}}};
    ColorTransform halfAlpha;
    halfAlpha.aMult = 128;
    const auto ramp = GradientRamp::build(stops, Interpolation::Normal, halfAlpha);
    EXPECT_EQ(ramp.colors[77], 0x7f7f7f7fu); // alpha 255 * 128 / 256, truncated
    EXPECT_FALSE(ramp.opaque);
}

// A ramp whose entry i has blue = i, so shaded pixels reveal their index.
GradientRamp indexRamp() {
    const std::vector<GradientStop> stops{{0, Rgba{0, 0, 0, 255}}, {255, Rgba{0, 0, 255, 255}}};
    return GradientRamp::build(stops, Interpolation::Normal, ColorTransform{});
}

std::vector<int> shadeIndices(const GradientPaint& paint, int x, int n) {
    std::vector<Pixel> out(static_cast<std::size_t>(n));
    paint.shade(x, 0, n, out.data());
    std::vector<int> indices;
    for (Pixel p : out) {
        indices.push_back(static_cast<int>(p & 0xff));
    }
    return indices;
}

TEST(GradientPaint, LinearSpreadModes) {
    // Device x maps to gradient x = 128 * x - 16384: one ramp entry per pixel.
    const Matrix toGradient{128.0, 0.0, 0.0, 1.0, -16384.0, 0.0};
    struct Case {
        SpreadMode spread;
        int x;
        int expected;
    };
    const Case cases[] = {
        {SpreadMode::Pad, 10, 10},      {SpreadMode::Pad, 300, 255},
        {SpreadMode::Pad, -40, 0},      {SpreadMode::Repeat, 266, 10},
        {SpreadMode::Repeat, -6, 250},  {SpreadMode::Reflect, 266, 245},
        {SpreadMode::Reflect, -11, 10}, {SpreadMode::Reflect, 522, 10},
    };
    for (const auto& c : cases) {
        const GradientPaint paint(indexRamp(), GradientGeometry::Linear, c.spread, 0.0, toGradient);
        EXPECT_EQ(shadeIndices(paint, c.x, 1)[0], c.expected)
            << "spread " << static_cast<int>(c.spread) << " x " << c.x;
    }
}

TEST(GradientPaint, RadialRunsFromCentreToCircle) {
    // Gradient space scaled so the circle has a radius of 64 pixels around x = 0.
    const Matrix toGradient{256.0, 0.0, 0.0, 256.0, 0.0, -128.0};
    const GradientPaint paint(indexRamp(), GradientGeometry::Radial, SpreadMode::Pad, 0.0,
                              toGradient);
    const auto indices = shadeIndices(paint, 0, 70);
    EXPECT_EQ(indices[0], 2);    // 0.5 px from the centre
    EXPECT_EQ(indices[32], 130); // 32.5 / 64
    EXPECT_EQ(indices[69], 255);
}

TEST(GradientPaint, FocalGradientStartsAtTheFocalPoint) {
    // Focal point at half the radius (32 px); the circle still ends at 64 px.
    const Matrix toGradient{256.0, 0.0, 0.0, 256.0, -128.0, -128.0};
    const GradientPaint paint(indexRamp(), GradientGeometry::Focal, SpreadMode::Pad, 0.5,
                              toGradient);
    const auto indices = shadeIndices(paint, 0, 64);
    EXPECT_LE(indices[32], 4);   // next to the focal point
    EXPECT_EQ(indices[48], 128); // halfway from the focal point to the circle on its side
    EXPECT_EQ(indices[63], 248); // (63.5 - 32.5) / 32
}

} // namespace
} // namespace swf::render

namespace swf::render {
namespace {

// Kept ramps are the ones built for the same stops, interpolation and colour
// transform, however many other gradients came and went in between.
TEST(RampCache, GivesTheRampBuiltForTheSameGradientAfterManyOthers) {
    RampCache cache;
    const auto stopsFor = [](int i) {
        return std::vector<GradientStop>{
            {0, Rgba{static_cast<std::uint8_t>(i), 0, 0, 255}},
            {static_cast<std::uint8_t>(100 + i), Rgba{0, 0, 255, static_cast<std::uint8_t>(i)}}};
    };
    const ColorTransform tint{128, 256, 256, 256, 10, 0, 0, 0};
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 80; ++i) {
            const auto stops = stopsFor(i);
            const Interpolation how = i % 2 ? Interpolation::LinearRgb : Interpolation::Normal;
            const ColorTransform color = i % 3 ? tint : ColorTransform{};
            const GradientRamp expected = GradientRamp::build(stops, how, color);
            const GradientRamp& got = cache.ramp(stops, how, color);
            EXPECT_EQ(got.colors, expected.colors) << i;
            EXPECT_EQ(got.opaque, expected.opaque) << i;
            // Asked again at once, the same ramp.
            EXPECT_EQ(&cache.ramp(stops, how, color), &got);
        }
}

} // namespace
} // namespace swf::render
