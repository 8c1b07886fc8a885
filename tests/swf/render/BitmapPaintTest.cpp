/*
 * Samples a 2 x 2 bitmap through BitmapPaint and compares the resulting pixels exactly. The matrix
 * given to the paint maps device space to bitmap space, and the two flags after it turn on
 * repeating and smoothing. Device pixels are sampled at their centres, which the expected values
 * of the scaled cases depend on. shadeRow sizes the buffer that shade fills.
 */
#include "swf/render/BitmapPaint.h"

#include "swf/render/PixelMath.h"

#include <gtest/gtest.h>
#include <vector>

namespace swf::render {
namespace {

// 2 x 2: red, green / blue, white.
Bitmap checker() {
    Bitmap b;
    b.width = 2;
    b.height = 2;
    b.pixels = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu};
    return b;
}

std::vector<Pixel> shadeRow(const BitmapPaint& paint, int x, int y, int n) {
    std::vector<Pixel> out(static_cast<std::size_t>(n));
    paint.shade(x, y, n, out.data());
    return out;
}

TEST(BitmapPaint, NearestRepeatsOrClamps) {
    const Bitmap bitmap = checker();
    const Matrix identity;
    const BitmapPaint repeat(bitmap, identity, true, false, ColorTransform{});
    const BitmapPaint clamp(bitmap, identity, false, false, ColorTransform{});
    EXPECT_EQ(shadeRow(repeat, 0, 0, 5), (std::vector<Pixel>{0xffff0000u, 0xff00ff00u, 0xffff0000u,
                                                             0xff00ff00u, 0xffff0000u}));
    EXPECT_EQ(shadeRow(clamp, 0, 1, 4),
              (std::vector<Pixel>{0xff0000ffu, 0xffffffffu, 0xffffffffu, 0xffffffffu}));
    // Repeating wraps negative positions too: x = -1 becomes column 1 and y = 3 becomes row 1, the
    // white texel. Clamping takes -5, -5 to the red corner.
    EXPECT_EQ(shadeRow(repeat, -1, 3, 1)[0], 0xffffffffu);
    EXPECT_EQ(shadeRow(clamp, -5, -5, 1)[0], 0xffff0000u);
}

TEST(BitmapPaint, ScaledThroughTheInverseMatrix) {
    // Device to bitmap: every bitmap pixel covers 4 x 4 device pixels.
    const Bitmap bitmap = checker();
    const BitmapPaint paint(bitmap, Matrix::scale(0.25, 0.25), false, false, ColorTransform{});
    // Row 5 samples bitmap y = 5.5 / 4 = 1.375, the lower row. Device x = 3 gives 0.875, still
    // blue, and x = 4 gives 1.125, the white texel.
    const auto row = shadeRow(paint, 0, 5, 8);
    EXPECT_EQ(row[3], 0xff0000ffu);
    EXPECT_EQ(row[4], 0xffffffffu);
}

TEST(BitmapPaint, SmoothedSamplingBlendsNeighbours) {
    const Bitmap bitmap = checker();
    const BitmapPaint paint(bitmap, Matrix::scale(0.25, 0.25), false, true, ColorTransform{});
    // Device x = 3.5 maps to bitmap x = 0.875: 3/8 of the way to the next texel centre.
    const Pixel p = shadeRow(paint, 3, 0, 1)[0];
    EXPECT_EQ((p >> 16) & 0xff, 159u); // red fades: 255 * 5 / 8
    EXPECT_EQ((p >> 8) & 0xff, 96u);   // green comes in: 255 * 3 / 8, rounded
    // Texel centres and clamped edges are exact.
    EXPECT_EQ(shadeRow(paint, 1, 1, 1)[0], 0xffff0000u);
    // 7.5 / 4 = 1.875 lies past the last texel centre at 1.5, so clamping leaves nothing to blend
    // with.
    EXPECT_EQ(shadeRow(paint, 7, 7, 1)[0], 0xffffffffu);
}

TEST(BitmapPaint, ColorTransformAppliesToEveryTexel) {
    const Bitmap bitmap = checker();
    ColorTransform invertRed;
    // A multiplier of 256 stands for 1, so red becomes 255 - red: the red texel turns black and
    // the green one yellow.
    invertRed.rMult = -256;
    invertRed.rAdd = 255;
    const BitmapPaint paint(bitmap, Matrix{}, true, false, invertRed);
    EXPECT_EQ(shadeRow(paint, 0, 0, 2), (std::vector<Pixel>{0xff000000u, 0xffffff00u}));
}

TEST(BitmapPaint, EmptyBitmapPaintsNothing) {
    const Bitmap empty;
    const BitmapPaint paint(empty, Matrix{}, true, true, ColorTransform{});
    // Without texels there is nothing to repeat or smooth, so the paint reports one uniform, fully
    // transparent colour.
    EXPECT_TRUE(paint.isUniform());
    EXPECT_EQ(paint.uniformColor(), 0u);
}

} // namespace
} // namespace swf::render
