/*
 * Builds small RGBA images by hand and checks what the comparison code reports on them: how many
 * channels differ by more than a tolerance, whether a list of tolerance and outlier limits holds,
 * and how two images are laid out on one sheet. A helper fills a plain colour; the tests then
 * overwrite single bytes, so the expected counts can be worked out by hand.
 */
#include "tests/conformance/lib/ImageCompare.h"

#include <gtest/gtest.h>

using namespace glimmer;
using namespace glimmer::conformance;

namespace {

RgbaImage solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                std::uint8_t a = 255) {
    RgbaImage image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i)
        image.rgba.insert(image.rgba.end(), {r, g, b, a});
    return image;
}

TEST(ImageCompare, CountsEveryChannelBeyondTheTolerance) {
    const RgbaImage expected = solid(2, 2, 100, 100, 100);
    RgbaImage actual = expected;
    actual.rgba[0] = 110; // R of pixel 0 off by 10
    actual.rgba[1] = 103; // G of pixel 0 off by 3
    actual.rgba[7] = 200; // A of pixel 1 off by 55
    // The differences are 10, 3 and 55, and a channel counts only when its difference is greater
    // than the tolerance: at 3 the G channel drops out and leaves two, at 55 nothing is left.
    const struct {
        int tolerance;
        long outliers;
    } cases[] = {{0, 3}, {2, 3}, {3, 2}, {10, 1}, {55, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(countOutliers(actual, expected, c.tolerance), c.outliers) << c.tolerance;
}

TEST(ImageCompare, EveryCheckMustPass) {
    const RgbaImage expected = solid(4, 1, 0, 0, 0);
    RgbaImage actual = expected;
    actual.rgba[0] = 20;
    actual.rgba[4] = 70;
    const ComparisonResult loose = compareImages(actual, expected, {{0, 2}, {64, 1}});
    EXPECT_TRUE(loose.passed());
    EXPECT_EQ(loose.largestDifference, 70);
    // Differences of 20 and 70 give two outliers above 16 where one is allowed, and one above 64
    // where none is. Both checks miss by one, and the one at 16 has to be reported as the worst.
    const ComparisonResult strict = compareImages(actual, expected, {{0, 2}, {16, 1}, {64, 0}});
    EXPECT_FALSE(strict.passed());
    ASSERT_TRUE(strict.worstMiss());
    EXPECT_EQ(strict.worstMiss()->check.tolerance, 16);
}

TEST(ImageCompare, DifferentSizesNeverPass) {
    // A tolerance of 255 accepts any channel difference, so only the size mismatch can make this
    // fail.
    const ComparisonResult result =
        compareImages(solid(2, 2, 0, 0, 0), solid(2, 3, 0, 0, 0), {{255, 1000}});
    EXPECT_FALSE(result.sizesMatch);
    EXPECT_FALSE(result.passed());
}

TEST(ImageCompare, SideBySideKeepsEachImageAndAnOpaqueGround) {
    const RgbaImage a = solid(2, 2, 255, 0, 0);
    const RgbaImage b = solid(3, 1, 0, 0, 255);
    const RgbaImage sheet = sideBySide({&a, &b});
    // Two columns of a, a gap of four and three columns of b, so b starts at x = 6.
    EXPECT_EQ(sheet.width, 2 + 4 + 3);
    EXPECT_EQ(sheet.height, 2);
    EXPECT_EQ(sheet.pixel(0, 1)[0], 255);
    EXPECT_EQ(sheet.pixel(6, 0)[2], 255);
    EXPECT_EQ(sheet.pixel(7, 1)[3], 255) << "below the shorter image: opaque grey";
    EXPECT_EQ(sheet.pixel(7, 1)[0], 128);
}

} // namespace
