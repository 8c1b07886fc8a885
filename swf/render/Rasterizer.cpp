/*
 * Turns line segments into coverage spans by sampling each pixel row at several heights. Segments
 * are gathered after a reset and sorted when the sweep starts; from then on a list of crossed
 * edges moves down one sample row at a time, kept in order of x. Walking that list with winding
 * counts yields intervals of owned samples, which the span builder combines into spans for the
 * sink. With a single fill id a shorter walk is used.
 */
#include "swf/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace swf::render {

namespace {

// ceil(x) clamped to [0, limit], without a library call on baseline x86-64.
inline int firstSampleAtOrRight(double x, double limit) {
    // The clamp makes v non-negative, so truncation rounds down: 2.3 gives 2 and then 3, while 5.0
    // stays 5.
    const double v = std::clamp(x, 0.0, limit);
    const int k = static_cast<int>(v);
    return k + (k < v ? 1 : 0);
}

} // namespace

void Rasterizer::reset(int width, int height, Antialias quality, const PictureRect& delivered) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    delivered_ = delivered;
    side_ = samplesPerSide(quality);
    edges_.clear();
    maxFill_ = 0;
}

void Rasterizer::addSegment(double x0, double y0, double x1, double y1, std::uint32_t leftFill,
                            std::uint32_t rightFill) {
    if (y0 == y1 || (leftFill == 0 && rightFill == 0) || !std::isfinite(x0) || !std::isfinite(y0) ||
        !std::isfinite(x1) || !std::isfinite(y1)) {
        return; // horizontal segments are never crossed by a sample row
    }
    int direction = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        direction = -1;
    }
    // Segments wholly above or below the area can go, but those to the left or right must stay:
    // they still change the winding of samples inside.
    if (y1 <= 0.0 || y0 >= static_cast<double>(height_)) {
        return;
    }
    const double slope = (x1 - x0) / (y1 - y0);
    edges_.push_back(ActiveEdge{y0, y1, x0, slope, x0, leftFill, rightFill, direction});
    maxFill_ = std::max({maxFill_, leftFill, rightFill});
}

void Rasterizer::sweep(FillRule rule, CoverageSink& sink) {
    if (edges_.empty() || width_ == 0) {
        return;
    }
    std::sort(edges_.begin(), edges_.end(),
              [](const ActiveEdge& a, const ActiveEdge& b) { return a.yTop < b.yTop; });
    double bottom = 0.0;
    for (const auto& edge : edges_) {
        bottom = std::max(bottom, edge.yBottom);
    }
    // Slot 0 is needed because sweepSampleRow zeroes the counts of both sides of an edge, and
    // either may be fill 0.
    winding_.assign(static_cast<std::size_t>(maxFill_) + 1, 0);
    builder_.setWidth(width_);
    sampleRows_.resize(static_cast<std::size_t>(side_));
    active_.clear();

    const double step = 1.0 / side_;
    const int lastRow = std::min({height_, static_cast<int>(std::ceil(bottom)), delivered_.bottom});
    const bool allColumns = delivered_.left <= 0 && delivered_.right >= width_;
    std::size_t nextEdge = 0;
    int y = std::max(0, static_cast<int>(std::floor(edges_.front().yTop)));
    while (y < lastRow) {
        // A top at or beyond y + 1 has no sample in this row, and its floor is then at least y +
        // 1, so the jump moves forward.
        if (active_.empty() && nextEdge < edges_.size() && edges_[nextEdge].yTop >= y + 1.0) {
            y = static_cast<int>(std::floor(edges_[nextEdge].yTop)); // skip empty rows
            continue;
        }
        for (int s = 0; s < side_; ++s) {
            // With four samples per side the heights are y + 0.125, 0.375, 0.625 and 0.875.
            const double sampleY = y + (s + 0.5) * step;
            // Step the edges already crossing to this sample row (one row down
            // moves x by `slope` samples) and drop the finished ones.
            std::size_t kept = 0;
            for (auto i : active_) {
                auto& edge = edges_[i];
                if (edge.yBottom > sampleY) {
                    edge.x += edge.slope;
                    active_[kept++] = i;
                }
            }
            active_.resize(kept);
            // An edge counts from yTop inclusive to yBottom exclusive, so two segments meeting at
            // a sample height are crossed once there, not twice. Those that fall between two
            // sample heights never become active.
            while (nextEdge < edges_.size() && edges_[nextEdge].yTop <= sampleY) {
                auto& edge = edges_[nextEdge];
                if (edge.yBottom > sampleY) {
                    // A crossing at 2.5 pixels with side 4 becomes 9.5, and its ceiling 10 is the
                    // first sample whose centre, 10.5 / 4 = 2.625, is not left of the edge.
                    edge.x = (edge.xTop + (sampleY - edge.yTop) * edge.slope) * side_ - 0.5;
                    active_.push_back(static_cast<std::uint32_t>(nextEdge));
                }
                ++nextEdge;
            }
            // Nearly sorted from the previous sample row: insertion sort is linear.
            for (std::size_t i = 1; i < active_.size(); ++i) {
                const auto moving = active_[i];
                const double x = edges_[moving].x;
                std::size_t j = i;
                while (j > 0 && edges_[active_[j - 1]].x > x) {
                    active_[j] = active_[j - 1];
                    --j;
                }
                active_[j] = moving;
            }
            // Rows above the delivered area skip only the walk; x must still be stepped there, as
            // adding slope repeatedly rounds differently from computing x afresh.
            if (y >= delivered_.top) {
                sweepSampleRow(rule, sampleRows_[static_cast<std::size_t>(s)]);
            }
        }
        if (y >= delivered_.top) {
            spans_.clear();
            if (maxFill_ == 1) {
                builder_.buildSingleFill(sampleRows_, spans_);
            } else {
                builder_.build(sampleRows_, spans_);
            }
            if (!allColumns) {
                trimSpans();
            }
            if (!spans_.empty()) {
                sink.row(y, spans_);
            }
        }
        ++y;
    }
}

void Rasterizer::trimSpans() {
    std::size_t kept = 0;
    for (CoverageSpan span : spans_) {
        span.x0 = std::max(span.x0, delivered_.left);
        span.x1 = std::min(span.x1, delivered_.right);
        if (span.x0 < span.x1) {
            spans_[kept++] = span;
        }
    }
    spans_.resize(kept);
}

// Walks the crossings of one sample row left to right and records which fill
// owns each stretch of samples.
void Rasterizer::sweepSampleRow(FillRule rule, std::vector<SampleInterval>& out) {
    if (maxFill_ == 1) {
        sweepSingleFill(rule, out);
        return;
    }
    out.clear();
    inside_.clear();
    // Nothing is recorded after the last crossing, so an outline running past the right border
    // relies on its far edge being clamped to this limit.
    const double limit = static_cast<double>(width_) * side_;
    std::uint32_t top = 0;
    int previous = 0;
    for (auto i : active_) {
        const auto& edge = edges_[i];
        // First sample at or right of the crossing: sample k sits at (k + 0.5) / side.
        const int k = firstSampleAtOrRight(edge.x, limit);
        if (top != 0 && k > previous) {
            // A crossing that leaves the top fill unchanged extends the last interval: 0..4 and
            // 4..9 of fill 2 become 0..9.
            if (!out.empty() && out.back().fill == top && out.back().k1 == previous) {
                out.back().k1 = k;
            } else {
                out.push_back(SampleInterval{previous, k, top});
            }
        }
        previous = k;
        changeWinding(edge.leftFill, edge.direction, rule);
        changeWinding(edge.rightFill, -edge.direction, rule);
        top = topFill();
    }
    // Zeroing just the touched counts avoids clearing the whole table, and stops an unclosed
    // outline from leaking into the next sample row.
    for (auto i : active_) {
        winding_[edges_[i].leftFill] = 0;
        winding_[edges_[i].rightFill] = 0;
    }
}

// The same walk when only fill 1 exists: one winding count, no ownership.
void Rasterizer::sweepSingleFill(FillRule rule, std::vector<SampleInterval>& out) {
    out.clear();
    const double limit = static_cast<double>(width_) * side_;
    int winding = 0;
    int previous = 0;
    bool inside = false;
    for (auto i : active_) {
        const auto& edge = edges_[i];
        const int k = firstSampleAtOrRight(edge.x, limit);
        if (inside && k > previous) {
            if (!out.empty() && out.back().k1 == previous) {
                out.back().k1 = k;
            } else {
                out.push_back(SampleInterval{previous, k, 1});
            }
        }
        previous = k;
        // An edge with fill 1 on both sides cancels out.
        winding +=
            (edge.leftFill == 1 ? edge.direction : 0) - (edge.rightFill == 1 ? edge.direction : 0);
        inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
    }
}

void Rasterizer::changeWinding(std::uint32_t fill, int delta, FillRule rule) {
    if (fill == 0) {
        return;
    }
    auto isInside = [rule](int w) { return rule == FillRule::NonZero ? w != 0 : (w & 1) != 0; };
    int& w = winding_[fill];
    const bool before = isInside(w);
    w += delta;
    const bool after = isInside(w);
    // The list changes only when a fill flips, so it holds a fill at most once: under non-zero, a
    // count going 1 to 2 leaves it alone and 1 to 0 removes the fill.
    if (before == after) {
        return;
    }
    if (after) {
        inside_.push_back(fill);
    } else {
        std::erase(inside_, fill);
    }
}

// Gives 0 when no fill contains the sample, which the walk treats as unowned.
std::uint32_t Rasterizer::topFill() const {
    std::uint32_t top = 0;
    for (auto fill : inside_) {
        top = std::max(top, fill);
    }
    return top;
}

} // namespace swf::render
