/*
 * Checks when a stroke has to be outlined in the shape's own units and mapped to the device
 * afterwards. penSpaceFor gives no pen space when the matrix keeps proportions, when it is
 * singular, when the width is 0, or when only horizontal scaling is off. Otherwise it returns a
 * width and tolerance in shape units with a matrix each way.
 */
#include "swf/render/PenSpace.h"

#include <gtest/gtest.h>

using namespace swf;
using namespace swf::render;

namespace {

LineStyle lineOf(Twips width, bool noScale = false) {
    LineStyle line;
    line.width = width;
    line.noHScale = line.noVScale = noScale;
    return line;
}

TEST(PenSpace, TransformsThatKeepProportionsStrokeOnTheDevice) {
    const Matrix rotated{0.0, 0.05, -0.05, 0.0, 30.0, 40.0};
    EXPECT_FALSE(penSpaceFor(lineOf(100), Matrix::scale(0.05, 0.05), 0.1, 1.0));
    EXPECT_FALSE(penSpaceFor(lineOf(100), rotated, 0.1, 1.0));
}

TEST(PenSpace, AStretchedStrokeIsDrawnInTheShapesOwnUnits) {
    const Matrix stretched{0.2, 0.0, 0.0, 0.05, 7.0, 9.0};
    const auto pen = penSpaceFor(lineOf(100), stretched, 0.1, 1.0);
    ASSERT_TRUE(pen);
    // The shift of 7, 9 is dropped and only the linear part is kept.
    EXPECT_EQ(pen->toDevice, (Matrix{0.2, 0.0, 0.0, 0.05, 0.0, 0.0}));
    EXPECT_DOUBLE_EQ(pen->fromDevice.a, 5.0);
    EXPECT_DOUBLE_EQ(pen->fromDevice.d, 20.0);
    EXPECT_DOUBLE_EQ(pen->width, 100.0);
    // The tolerance is divided by the larger scale, 0.2, giving 0.5 units, so it is kept even
    // where the stretch is strongest.
    EXPECT_DOUBLE_EQ(pen->tolerance, 0.1 / 0.2);
}

TEST(PenSpace, WidthsFollowTheirScaleRuleAndStayOnePixelAcross) {
    const Matrix stretched{0.2, 0.0, 0.0, 0.05, 0.0, 0.0};
    EXPECT_DOUBLE_EQ(penSpaceFor(lineOf(4), stretched, 0.1, 1.0)->width, 20.0) << "1 px / 0.05";
    EXPECT_DOUBLE_EQ(penSpaceFor(lineOf(100, true), stretched, 0.1, 2.0)->width, 200.0);
    LineStyle horizontalOnly = lineOf(100);
    horizontalOnly.noHScale = true;
    EXPECT_FALSE(penSpaceFor(horizontalOnly, stretched, 0.1, 1.0));
    EXPECT_FALSE(penSpaceFor(lineOf(0), stretched, 0.1, 1.0));
    // The determinant is 0.2 * 0.2 - 0.1 * 0.4 = 0, so there is no inverse to serve as fromDevice.
    EXPECT_FALSE(penSpaceFor(lineOf(100), Matrix{0.2, 0.1, 0.4, 0.2, 0.0, 0.0}, 0.1, 1.0))
        << "singular";
}

} // namespace
