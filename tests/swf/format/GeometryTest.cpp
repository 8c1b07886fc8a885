/*
 * Checks the 2D matrix and the colour transform by applying them to known points and colours.
 * Matrix results are compared within a small tolerance because they are doubles, while colours are
 * integers and must match exactly. For both types the product has to equal applying the right
 * operand first and the left one second.
 */
#include "swf/format/Geometry.h"

#include <gtest/gtest.h>

using swf::ColorTransform;
using swf::Matrix;
using swf::Rgba;

namespace {

void expectPoint(const Matrix& m, double x, double y, double ex, double ey) {
    double ox = 0, oy = 0;
    m.apply(x, y, ox, oy);
    EXPECT_NEAR(ox, ex, 1e-9);
    EXPECT_NEAR(oy, ey, 1e-9);
}

} // namespace

TEST(Matrix, ProductAppliesTheRightOperandFirst) {
    const Matrix scale = Matrix::scale(2, 3);
    const Matrix move = Matrix::translate(10, 20);
    // Scaling first gives (2, 3), then moving gives (12, 23). In the other order (1, 1) moves to
    // (11, 21) and scales to (22, 63).
    expectPoint(move * scale, 1, 1, 12, 23);
    expectPoint(scale * move, 1, 1, 22, 63);
}

TEST(Matrix, AppliesRotationAndSkewTerms) {
    const Matrix m{0.0, 1.0, -1.0, 0.0, 5.0, 7.0}; // quarter turn then move
    // x is 0 * 2 - 1 * 0 + 5 = 5 and y is 1 * 2 + 0 * 0 + 7 = 9, so the second value feeds x into
    // y.
    expectPoint(m, 2, 0, 5, 9);
    expectPoint(m, 0, 2, 3, 7);
}

TEST(Matrix, InverseUndoesTheTransform) {
    const Matrix m{1.5, 0.25, -0.75, 2.0, 100.0, -40.0};
    Matrix inv;
    ASSERT_TRUE(m.invert(inv));
    expectPoint(inv * m, 3, -8, 3, -8);
    expectPoint(m * inv, 11, 4, 11, 4);
}

TEST(Matrix, SingularMatrixHasNoInverse) {
    // The determinant is 1 * 4 - 2 * 2 = 0. On failure invert must leave its output as it was.
    const Matrix flat{1.0, 2.0, 2.0, 4.0, 0.0, 0.0};
    Matrix out = Matrix::translate(1, 1);
    EXPECT_FALSE(flat.invert(out));
    EXPECT_EQ(out, Matrix::translate(1, 1));
}

TEST(ColorTransform, AppliesMultiplyThenAddWithClamping) {
    struct Case {
        ColorTransform t;
        Rgba in;
        Rgba expected;
    };
    ColorTransform half;
    // Multipliers count in 256ths, so 128 halves: 255 becomes 127, with the fraction dropped.
    half.rMult = half.gMult = half.bMult = half.aMult = 128;
    ColorTransform brighten;
    brighten.rAdd = 100;
    brighten.bAdd = -300;
    ColorTransform invert;
    // Red 55 gives -55 + 255 = 200.
    invert.rMult = -256;
    invert.rAdd = 255;
    const Case cases[] = {
        {ColorTransform{}, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {half, {200, 100, 2, 255}, {100, 50, 1, 127}},
        {brighten, {200, 5, 250, 255}, {255, 5, 0, 255}},
        {invert, {55, 0, 0, 255}, {200, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.t.apply(c.in), c.expected);
    }
}

TEST(ColorTransform, ProductMatchesApplyingBothInTurn) {
    ColorTransform inner;
    inner.rMult = 128;
    inner.gAdd = 20;
    inner.aMult = 192;
    ColorTransform outer;
    outer.rMult = 512;
    outer.rAdd = -10;
    outer.gMult = 128;
    outer.aAdd = 16;
    // Red goes 100, 50, 90 and alpha 200, 150, 166. No step clamps or rounds, which could make the
    // two ways differ.
    const Rgba in{100, 60, 0, 200};
    EXPECT_EQ((outer * inner).apply(in), outer.apply(inner.apply(in)));
    EXPECT_TRUE((ColorTransform{} * ColorTransform{}).isIdentity());
}
