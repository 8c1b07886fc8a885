#include "swf/render/PixelMath.h"

#include <gtest/gtest.h>

namespace swf::render {
namespace {

TEST(PixelMath, PremultiplyRoundTripsOpaqueAndScalesTranslucent) {
    EXPECT_EQ(premultiply(Rgba{10, 200, 255, 255}), 0xff0ac8ffu);
    EXPECT_EQ(premultiply(Rgba{255, 128, 0, 128}), 0x80804000u);
    EXPECT_EQ(unpremultiply(0x80804000u), (Rgba{255, 128, 0, 128}));
    EXPECT_EQ(unpremultiply(0u), (Rgba{0, 0, 0, 0}));
}

TEST(PixelMath, BlendOverCases) {
    struct Case {
        Pixel dst, src, expected;
    };
    const Case cases[] = {
        {0xff0000ffu, 0xffff0000u, 0xffff0000u}, // opaque source replaces
        {0xff0000ffu, 0x00000000u, 0xff0000ffu}, // transparent source keeps
        {0xff0000ffu, 0x80800000u, 0xff80007fu}, // half red over blue
        {0x00000000u, 0x80800000u, 0x80800000u}, // over nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(blendOver(c.dst, c.src), c.expected) << std::hex << c.dst << " " << c.src;
    }
}

TEST(PixelMath, ColorTransformMultipliesAddsAndClamps) {
    ColorTransform t;
    t.rMult = 128;  // halve red
    t.gAdd = 200;   // push green past the top
    t.bMult = -256; // negative clamps at zero
    t.aMult = 128;  // halve alpha
    const Pixel out = transformPixel(t, 0xffc86432u);
    EXPECT_EQ(unpremultiply(out).r, 100);
    EXPECT_EQ(unpremultiply(out).g, 255);
    EXPECT_EQ(unpremultiply(out).b, 0);
    EXPECT_EQ(alphaOf(out), 127u); // 255 * 128 / 256, truncated
    EXPECT_EQ(transformPixel(ColorTransform{}, 0x80402010u), 0x80402010u);
}

} // namespace
} // namespace swf::render
