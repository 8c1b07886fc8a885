/*
 * Compares RGBA images byte by byte and builds pictures that make a difference visible.
 * compareImages settles the sizes first and then makes one pass over all channels for each check,
 * so several tolerances can apply to the same pair. The picture builders accept images of unequal
 * size: differenceImage covers the area both share, and sideBySide makes a sheet as high as the
 * tallest.
 */
#include "tests/conformance/lib/ImageCompare.h"

#include <algorithm>
#include <cstdlib>

namespace glimmer::conformance {

namespace {

// Comparing the buffer lengths as well lets the loops index both images by the length of one.
bool sameSize(const RgbaImage& a, const RgbaImage& b) {
    return a.width == b.width && a.height == b.height && a.rgba.size() == b.rgba.size();
}

} // namespace

// Images of different size have no check results, and all_of is true for an empty list, so
// sizesMatch has to be tested too.
bool ComparisonResult::passed() const {
    return sizesMatch && std::all_of(checks.begin(), checks.end(),
                                     [](const CheckResult& c) { return c.passed(); });
}

std::optional<CheckResult> ComparisonResult::worstMiss() const {
    std::optional<CheckResult> worst;
    for (const auto& check : checks) {
        if (check.passed())
            continue;
        // Ranks by how far a check overshoots its own allowance, not by raw count: 10 outliers
        // with 0 allowed is worse than 50 with 45 allowed. On a tie the earlier check stays.
        const long excess = check.outliers - check.check.maxOutliers;
        if (!worst || excess > worst->outliers - worst->check.maxOutliers)
            worst = check;
    }
    return worst;
}

// Counts channels, not pixels, so one pixel can add up to four, alpha included. A difference equal
// to the tolerance still passes: with tolerance 2, a 2 is fine and a 3 counts. For unequal sizes
// every byte of the larger buffer is an outlier.
long countOutliers(const RgbaImage& actual, const RgbaImage& expected, int tolerance) {
    if (!sameSize(actual, expected))
        return static_cast<long>(std::max(actual.rgba.size(), expected.rgba.size()));
    long outliers = 0;
    for (std::size_t i = 0; i < actual.rgba.size(); ++i)
        if (std::abs(int{actual.rgba[i]} - int{expected.rgba[i]}) > tolerance)
            ++outliers;
    return outliers;
}

ComparisonResult compareImages(const RgbaImage& actual, const RgbaImage& expected,
                               const std::vector<ImageCheck>& checks) {
    ComparisonResult result;
    result.sizesMatch = sameSize(actual, expected);
    if (!result.sizesMatch)
        return result;
    // The largest difference is taken over all channels whatever the tolerances, for use in
    // reports.
    for (std::size_t i = 0; i < actual.rgba.size(); ++i)
        result.largestDifference = std::max(result.largestDifference,
                                            std::abs(int{actual.rgba[i]} - int{expected.rgba[i]}));
    for (const auto& check : checks)
        result.checks.push_back({check, countOutliers(actual, expected, check.tolerance)});
    return result;
}

RgbaImage differenceImage(const RgbaImage& actual, const RgbaImage& expected) {
    RgbaImage diff;
    diff.width = std::min(actual.width, expected.width);
    diff.height = std::min(actual.height, expected.height);
    // Starting at 255 makes the picture opaque, as the loop below writes only the three colour
    // channels.
    diff.rgba.assign(
        static_cast<std::size_t>(diff.width) * static_cast<std::size_t>(diff.height) * 4, 255);
    for (int y = 0; y < diff.height; ++y) {
        for (int x = 0; x < diff.width; ++x) {
            const std::uint8_t* a = actual.pixel(x, y);
            const std::uint8_t* e = expected.pixel(x, y);
            std::uint8_t* d = diff.rgba.data() + (static_cast<std::size_t>(y) * diff.width + x) * 4;
            // A difference in alpha alone would not show in an opaque picture, so it raises all
            // three colours instead.
            const int alphaDiff = std::abs(int{a[3]} - int{e[3]});
            for (int c = 0; c < 3; ++c) {
                const int delta = std::max(std::abs(int{a[c]} - int{e[c]}), alphaDiff);
                // Differences are shown four times as strong: 10 becomes 40, and from 64 on the
                // channel is capped at 255.
                d[c] = static_cast<std::uint8_t>(std::min(255, delta * 4));
            }
        }
    }
    return diff;
}

RgbaImage sideBySide(const std::vector<const RgbaImage*>& images) {
    constexpr int kGap = 4;
    RgbaImage sheet;
    for (const RgbaImage* image : images) {
        // The gap comes only between images: three of width 60 make 60 + 64 + 64 = 188.
        sheet.width += image->width + (sheet.width > 0 ? kGap : 0);
        sheet.height = std::max(sheet.height, image->height);
    }
    sheet.rgba.resize(static_cast<std::size_t>(sheet.width) *
                      static_cast<std::size_t>(sheet.height) * 4);
    // Opaque mid-grey fills the gaps and the space below shorter images.
    for (std::size_t i = 0; i < sheet.rgba.size(); ++i)
        sheet.rgba[i] = (i % 4 == 3) ? 255 : 128;
    int left = 0;
    for (const RgbaImage* image : images) {
        for (int y = 0; y < image->height; ++y) {
            const std::uint8_t* from = image->pixel(0, y);
            std::uint8_t* to =
                sheet.rgba.data() + (static_cast<std::size_t>(y) * sheet.width + left) * 4;
            // Copies a whole row at once, four bytes to a pixel, to the image's column offset in
            // the sheet.
            std::copy(from, from + static_cast<std::size_t>(image->width) * 4, to);
        }
        left += image->width + kGap;
    }
    return sheet;
}

} // namespace glimmer::conformance
