#pragma once
// The corpus comparison rule: images of equal size; every colour or alpha
// channel that differs by more than the tolerance is one outlier; a check
// passes when the outliers do not exceed its maximum.

#include "tools/png/RgbaImage.h"

#include <optional>
#include <vector>

namespace glimmer::conformance {

struct ImageCheck {
    int tolerance = 0;
    long maxOutliers = 0;
};

struct CheckResult {
    ImageCheck check;
    long outliers = 0;
    bool passed() const { return outliers <= check.maxOutliers; }
};

struct ComparisonResult {
    bool sizesMatch = false;
    std::vector<CheckResult> checks; // empty when the sizes differ
    int largestDifference = 0;       // over all channels

    bool passed() const;
    // The check that failed by the widest margin, if any.
    std::optional<CheckResult> worstMiss() const;
};

long countOutliers(const RgbaImage& actual, const RgbaImage& expected, int tolerance);

ComparisonResult compareImages(const RgbaImage& actual, const RgbaImage& expected,
                               const std::vector<ImageCheck>& checks);

// Per-channel absolute difference, opaque, scaled up so small misses show.
RgbaImage differenceImage(const RgbaImage& actual, const RgbaImage& expected);

// Images placed left to right on a grey ground, for looking at them together.
RgbaImage sideBySide(const std::vector<const RgbaImage*>& images);

} // namespace glimmer::conformance
