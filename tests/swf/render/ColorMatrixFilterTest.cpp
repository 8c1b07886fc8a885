#include "swf/render/filters/ColorMatrixFilter.h"

#include "swf/render/PixelMath.h"

#include <gtest/gtest.h>
#include <limits>

namespace swf::render {
namespace {

TEST(ColorMatrixFilter, IdentityKeepsEveryPremultipliedPixel) {
    for (Pixel p : {packPixel(255, 10, 200, 30), packPixel(128, 64, 0, 128), packPixel(0, 0, 0, 0),
                    packPixel(1, 1, 0, 0)})
        EXPECT_EQ(applyColorMatrix(kIdentityColorMatrix, p), p) << std::hex << p;
}

TEST(ColorMatrixFilter, WorksOnStraightColour) {
    // Red doubled: a half-transparent mid red becomes full red, still half
    // transparent, which only holds when the sum runs on straight colour.
    ColorMatrix m = kIdentityColorMatrix;
    m[0] = 2;
    const Pixel half = premultiply(Rgba{100, 0, 0, 128});
    EXPECT_EQ(applyColorMatrix(m, half), premultiply(Rgba{200, 0, 0, 128}));
}

TEST(ColorMatrixFilter, GreyscaleAndOffsetsClamp) {
    ColorMatrix grey{};
    for (int row = 0; row < 3; ++row) {
        grey[row * 5 + 0] = 0.3086f;
        grey[row * 5 + 1] = 0.6094f;
        grey[row * 5 + 2] = 0.0820f;
    }
    grey[18] = 1;
    const Pixel out = applyColorMatrix(grey, packPixel(255, 255, 0, 0));
    EXPECT_EQ(out, packPixel(255, 79, 79, 79)); // 78.7, rounded

    ColorMatrix bright = kIdentityColorMatrix;
    bright[4] = 300;  // red offset past the top
    bright[9] = -300; // green offset past the bottom
    bright[19] = 255; // alpha made opaque even where nothing was drawn
    EXPECT_EQ(applyColorMatrix(bright, packPixel(0, 0, 0, 0)), packPixel(255, 255, 0, 0));
}

TEST(ColorMatrixFilter, NonFiniteWeightsCountAsNothing) {
    ColorMatrix m = kIdentityColorMatrix;
    m[0] = std::numeric_limits<float>::quiet_NaN();
    m[6] = std::numeric_limits<float>::infinity();
    EXPECT_EQ(applyColorMatrix(m, packPixel(255, 50, 60, 70)), packPixel(255, 0, 0, 70));
}

TEST(ColorMatrixFilter, SurfaceIsFilteredInPlace) {
    Surface s(3, 2, packPixel(255, 255, 255, 255));
    ColorMatrix m = kIdentityColorMatrix;
    m[18] = 0.5f;
    applyColorMatrix(m, s);
    for (Pixel p : s.pixels)
        EXPECT_EQ(alphaOf(p), 128u); // 127.5, rounded up
}

} // namespace
} // namespace swf::render
