/*
 * Checks the blend modes on single premultiplied pixels, then on whole surfaces. blendPixel takes
 * the mode, the backdrop and the layer, in that order, and the order matters for modes such as
 * Subtract and Overlay. blendLayer writes its result into the target surface.
 */
#include "swf/render/Blend.h"

#include "swf/render/PixelMath.h"

#include <gtest/gtest.h>

using namespace swf;
using namespace swf::render;

namespace {

constexpr Pixel opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return packPixel(255, r, g, b);
}

TEST(Blend, EachModeCombinesAnOpaqueLayerWithAnOpaqueBackdrop) {
    const Pixel backdrop = opaque(200, 100, 0);
    const Pixel layer = opaque(100, 200, 255);
    // Multiply gives 200 * 100 / 255 = 78 and Screen 200 + 100 - 78 = 222. Overlay picks its
    // formula by the backdrop: 200 is in the upper half, so 255 - 2 * 55 * 155 / 255 = 188, while
    // 100 gives 2 * 100 * 200 / 255 = 157. HardLight picks by the layer instead, which swaps the
    // two results.
    const struct {
        BlendMode mode;
        Pixel expected;
    } cases[] = {
        {BlendMode::Normal, layer},
        {BlendMode::Layer, layer},
        {BlendMode::Multiply, opaque(78, 78, 0)},
        {BlendMode::Screen, opaque(222, 222, 255)},
        {BlendMode::Lighten, opaque(200, 200, 255)},
        {BlendMode::Darken, opaque(100, 100, 0)},
        {BlendMode::Difference, opaque(100, 100, 255)},
        {BlendMode::Add, opaque(255, 255, 255)},
        {BlendMode::Subtract, opaque(100, 0, 0)},
        {BlendMode::Invert, opaque(55, 155, 255)},
        {BlendMode::Alpha, backdrop},
        {BlendMode::Erase, Pixel{0}},
        {BlendMode::Overlay, opaque(188, 157, 0)},
        {BlendMode::HardLight, opaque(157, 188, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blendPixel(c.mode, backdrop, layer), c.expected)
            << "mode " << static_cast<int>(c.mode);
}

TEST(Blend, WhereTheLayerIsClearTheBackdropStays) {
    const Pixel backdrop = opaque(10, 20, 30);
    // The bound relies on HardLight having the highest value in the enum; a mode added after it
    // would go untested here.
    for (int mode = 1; mode <= static_cast<int>(BlendMode::HardLight); ++mode)
        EXPECT_EQ(blendPixel(static_cast<BlendMode>(mode), backdrop, 0), backdrop) << mode;
}

TEST(Blend, HalfTransparentLayersMixWithTheBackdrop) {
    const Pixel white = opaque(255, 255, 255);
    const Pixel halfBlack = packPixel(128, 0, 0, 0);
    EXPECT_EQ(blendPixel(BlendMode::Multiply, white, halfBlack), opaque(127, 127, 127));
    // Invert ignores the layer's colour: white inverts to black, and the layer's alpha of 128
    // leaves 127 of the white.
    EXPECT_EQ(blendPixel(BlendMode::Invert, white, halfBlack), opaque(127, 127, 127));
    // Erase scales alpha along with colour, as premultiplied pixels need: 255 * 127 / 255 = 127 in
    // all four channels.
    EXPECT_EQ(blendPixel(BlendMode::Erase, white, halfBlack), packPixel(127, 127, 127, 127));
}

TEST(Blend, ALayerOfAnotherSizeChangesNothing) {
    Surface target(2, 2, opaque(1, 2, 3));
    // One column too wide is enough for blendLayer to leave the target alone.
    const Surface layer(3, 2, opaque(200, 200, 200));
    blendLayer(target, layer, BlendMode::Add);
    EXPECT_EQ(target.at(1, 1), opaque(1, 2, 3));
    const Surface fitting(2, 2, opaque(200, 200, 200));
    blendLayer(target, fitting, BlendMode::Add);
    EXPECT_EQ(target.at(1, 1), opaque(201, 202, 203));
}

} // namespace
