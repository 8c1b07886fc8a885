/*
 * Checks the arithmetic behind cached bitmaps: recolouring their pixels, laying them over a target
 * through a mask, and merging two masks. transformCachedPixels, layOver and unite change their
 * first argument in place, so the tests read the results from there. The expected values pin down
 * the rounding, where a difference of one step counts as a failure.
 */
#include "swf/render/CachedBitmap.h"

#include "swf/render/PixelMath.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

using namespace swf;
using namespace swf::render;

namespace {

TEST(CachedBitmap, ChannelsRoundToTheNearestStepAndClamp) {
    const struct {
        std::uint8_t value;
        std::int16_t mult;
        std::int16_t add;
        std::uint8_t expected;
    } cases[] = {
        {255, 76, 0, 76},    // 75.7 rounds up, where drawing drops it to 75
        {128, 76, 0, 38},    // 38.0
        {127, 76, 0, 38},    // 37.7
        {255, 256, 0, 255},  // the identity keeps every value
        {10, 256, 300, 255}, // past the top
        {200, -256, 0, 0},   // below zero
        {100, 128, -20, 30}, // 50 - 20
    };
    // The multiplier is in 256ths and the addend comes after it; clamping comes last. So 10 * 256
    // / 256 + 300 = 310 ends at 255, and 200 * -1 ends at 0.
    for (const auto& c : cases)
        EXPECT_EQ(transformCachedChannel(c.value, c.mult, c.add), c.expected)
            << int{c.value} << " * " << c.mult << " + " << c.add;
}

TEST(CachedBitmap, ColourTransformWorksOnStraightColour) {
    Surface bitmap(2, 1);
    bitmap.pixels = {packPixel(255, 0, 0, 255), packPixel(128, 0, 0, 128)};
    ColorTransform fade;
    // Only alpha is faded: 255 becomes 76 and 128 becomes 38. The straight blue stays 255, so
    // premultiplied blue has to come out equal to the new alpha.
    fade.aMult = 76;
    transformCachedPixels(bitmap, fade);
    EXPECT_EQ(bitmap.at(0, 0), packPixel(76, 0, 0, 76));
    EXPECT_EQ(bitmap.at(1, 0), packPixel(38, 0, 0, 38));
}

TEST(CachedBitmap, LaysOverTheTargetThroughTheMask) {
    Surface target(3, 1, packPixel(255, 255, 255, 255));
    Surface layer(3, 1, packPixel(255, 0, 0, 255)); // blue
    Mask mask(3, 1);
    mask.row(0)[0] = 255;
    mask.row(0)[1] = 0;
    mask.row(0)[2] = 128;
    layOver(target, layer, &mask);
    EXPECT_EQ(target.at(0, 0), packPixel(255, 0, 0, 255));
    EXPECT_EQ(target.at(1, 0), packPixel(255, 255, 255, 255));
    // The mask value 128 leaves 127 / 255 of the white, while blue gets its 128 back from the
    // layer and stays at 255.
    EXPECT_EQ(target.at(2, 0), packPixel(255, 127, 127, 255)); // half blue over white
}

} // namespace

namespace {

TEST(CachedBitmap, UnitedMasksCoverWhatEitherCovers) {
    Mask mask(4, 1);
    Mask more(4, 1);
    const std::uint8_t first[] = {0, 255, 128, 0};
    const std::uint8_t second[] = {0, 0, 128, 255};
    std::copy(std::begin(first), std::end(first), mask.row(0));
    std::copy(std::begin(second), std::end(second), more.row(0));
    // Covers combine as a + b * (255 - a) / 255, here 128 + 128 * 127 / 255 = 191.75, rounded to
    // 192. A plain sum would have made this pixel fully covered.
    unite(mask, more);
    EXPECT_EQ(mask.at(0, 0), 0);
    EXPECT_EQ(mask.at(1, 0), 255);
    EXPECT_EQ(mask.at(2, 0), 192); // half, and half of the other half
    EXPECT_EQ(mask.at(3, 0), 255);
}

} // namespace
