/*
 * Stands in for a compositor behind a rasterizer sweep and keeps the cover of each fill in each
 * pixel for tests to query. While rows arrive it also checks the rules spans must keep: sorted
 * groups, positive cover, and bounds within the grid. Violations are reported as test failures and
 * recording goes on.
 */
#pragma once
// Test helper: records a sweep as a per-pixel, per-fill coverage table.

#include "swf/render/CoverageSpan.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace swf::render::testing {

class CoverageGrid final : public CoverageSink {
  public:
    CoverageGrid(int width, int height)
        : width_(width), height_(height),
          cells_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

    void row(int y, std::span<const CoverageSpan> spans) override {
        // No valid span starts at -1, so the first span of a row always opens a new group.
        int previousX0 = -1;
        int previousX1 = -1;
        for (const auto& span : spans) {
            // Groups come sorted and never overlap.
            if (span.x0 != previousX0) {
                EXPECT_GE(span.x0, previousX1) << "row " << y;
            } else {
                // Spans with the same start belong to one group, one for each fill sharing those
                // pixels, and must end together.
                EXPECT_EQ(span.x1, previousX1) << "row " << y;
            }
            previousX0 = span.x0;
            previousX1 = span.x1;
            EXPECT_GE(span.x0, 0);
            EXPECT_LE(span.x1, width_);
            EXPECT_GT(span.cover, 0);
            for (int x = span.x0; x < span.x1; ++x) {
                cells_[index(x, y)][span.fill] += span.cover;
            }
        }
    }

    // Cover of `fill` in pixel (x, y), 0..kFullCover.
    int cover(int x, int y, std::uint32_t fill) const {
        // The map is const here, so it is searched rather than indexed; a fill that never touched
        // the pixel reads as 0.
        const auto& cell = cells_[index(x, y)];
        const auto found = cell.find(fill);
        return found == cell.end() ? 0 : found->second;
    }
    // Sums over all fills, which shows whether shapes sharing an edge fill a pixel completely.
    int total(int x, int y) const {
        int sum = 0;
        for (const auto& [fill, value] : cells_[index(x, y)]) {
            sum += value;
        }
        return sum;
    }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    int width_;
    int height_;
    std::vector<std::map<std::uint32_t, int>> cells_;
};

} // namespace swf::render::testing
