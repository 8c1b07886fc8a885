/*
 * Turns the sample rows of one pixel row into spans of pixels with a cover per fill. The general
 * way walks all sample rows together, gathers partly covered pixels in a cell, and sends runs of
 * whole pixels out directly; a cell is flushed before anything further right is appended. The
 * single-fill way adds up sample counts per pixel and sweeps over the pixels that were touched,
 * which needs setWidth to have sized the counters first. Both join neighbouring spans of equal
 * cover, and both expect sample positions of zero or more.
 */
#include "swf/render/SpanBuilder.h"

#include <algorithm>
#include <limits>

namespace swf::render {

namespace {

constexpr int kNoSample = std::numeric_limits<int>::max();

} // namespace

void SpanBuilder::build(std::span<const std::vector<SampleInterval>> rows,
                        std::vector<CoverageSpan>& out) {
    side_ = static_cast<int>(rows.size());
    // The cover of one sample: with four sample rows a pixel has 16 samples, so each is worth a
    // sixteenth of kFullCover.
    unit_ = kFullCover / (side_ * side_);
    out_ = &out;
    // Spans already in `out` stay outside the latest group, so this row can't widen them.
    lastGroup_ = out.size();
    cellPixel_ = -1;
    cellCount_ = 0;
    switch (side_) {
    case 1:
        walk<1>(rows);
        break;
    case 2:
        walk<2>(rows);
        break;
    case 4:
        walk<4>(rows);
        break;
    default:
        break; // no other grids exist
    }
    // A cell is otherwise flushed only when something further right arrives, so the row's last
    // partial pixel is still waiting here.
    flushCell();
}

// Walks all sample rows left to right at once, stopping wherever any of them
// enters or leaves an interval.
template <int Side> void SpanBuilder::walk(std::span<const std::vector<SampleInterval>> rows) {
    // Per sample row: the interval at or after the walk, whether the walk is
    // inside it, and where that changes next.
    std::array<std::size_t, kMaxSamplesPerSide> next{};
    std::array<int, kMaxSamplesPerSide> boundary{};
    RowFills fills{};
    int pos = kNoSample;
    for (const auto& row : rows) {
        if (!row.empty()) {
            pos = std::min(pos, row.front().k0);
        }
    }
    if (pos == kNoSample) {
        return;
    }
    // Sets row s's fill and next change from its current interval, judged at `pos`; `pos` must
    // therefore be moved before this is called.
    auto enter = [&](int s) {
        const auto& row = rows[static_cast<std::size_t>(s)];
        const auto i = next[static_cast<std::size_t>(s)];
        auto& fill = fills[static_cast<std::size_t>(s)];
        auto& change = boundary[static_cast<std::size_t>(s)];
        if (i >= row.size()) {
            fill = 0;
            change = kNoSample;
        } else if (row[i].k0 <= pos) {
            fill = row[i].fill;
            change = row[i].k1;
        } else {
            fill = 0;
            change = row[i].k0;
        }
    };
    for (int s = 0; s < Side; ++s) {
        enter(s);
    }
    for (;;) {
        // No row changes its fill between `pos` and the nearest boundary, so that whole stretch
        // can be emitted with one set of fills.
        int stop = boundary[0];
        bool anyFill = fills[0] != 0;
        for (int s = 1; s < Side; ++s) {
            stop = std::min(stop, boundary[static_cast<std::size_t>(s)]);
            anyFill = anyFill || fills[static_cast<std::size_t>(s)] != 0;
        }
        if (stop == kNoSample) {
            break;
        }
        if (anyFill) {
            emitRange<Side>(pos, stop, fills);
        }
        pos = stop;
        for (int s = 0; s < Side; ++s) {
            if (boundary[static_cast<std::size_t>(s)] == pos) {
                // Fill 0 marks a gap, so a row that reaches the end of a gap keeps its interval
                // and now enters it. The intervals themselves must thus have nonzero fills, or the
                // row would never move on.
                if (fills[static_cast<std::size_t>(s)] != 0) {
                    ++next[static_cast<std::size_t>(s)]; // leaving this interval
                }
                enter(s);
            }
        }
    }
}

// Samples [k0, k1) of every sample row, each row inside its fill of `fills`.
template <int Side> void SpanBuilder::emitRange(int k0, int k1, const RowFills& fills) {
    // Splits the range into a partial first pixel, whole pixels and a partial last one. With Side
    // 4, samples [6, 21) put 2 samples in pixel 1, run over pixels 2 to 4 and put 1 sample in
    // pixel 5; [5, 7) ends within the first step.
    const int firstPixel = k0 / Side;
    if (k0 % Side != 0) {
        const int end = std::min(k1, (firstPixel + 1) * Side);
        addToCell<Side>(firstPixel, fills, end - k0);
        k0 = end;
        if (k0 == k1) {
            return;
        }
    }
    const int lastPixel = k1 / Side;
    if (lastPixel > k0 / Side) {
        emitRun<Side>(k0 / Side, lastPixel, fills);
    }
    if (k1 % Side != 0) {
        addToCell<Side>(lastPixel, fills, k1 - lastPixel * Side);
    }
}

template <int Side> void SpanBuilder::addToCell(int pixel, const RowFills& fills, int samples) {
    // The walk goes left to right, so a new pixel means the old one has all its samples.
    if (pixel != cellPixel_) {
        flushCell();
        cellPixel_ = pixel;
    }
    // Usually every sample row is in the same fill: one share for all of them.
    bool same = true;
    for (int s = 1; s < Side; ++s) {
        same = same && fills[static_cast<std::size_t>(s)] == fills[0];
    }
    const int rowsAtOnce = same ? Side : 1;
    for (int s = 0; s < Side; s += rowsAtOnce) {
        const std::uint32_t fill = fills[static_cast<std::size_t>(s)];
        if (fill == 0) {
            continue;
        }
        auto* begin = cell_.data();
        auto* end = begin + cellCount_;
        // A fill met again adds to its share. The array can't overflow: each share holds at least
        // one sample, and a pixel has at most Side * Side of them.
        auto* found = std::find_if(begin, end, [fill](const Share& x) { return x.fill == fill; });
        if (found == end) {
            *found = Share{fill, 0};
            ++cellCount_;
        }
        found->samples += samples * rowsAtOnce;
    }
}

void SpanBuilder::flushCell() {
    if (cellPixel_ >= 0 && cellCount_ > 0) {
        appendGroup(cellPixel_, cellPixel_ + 1,
                    std::span<const Share>(cell_.data(), static_cast<std::size_t>(cellCount_)));
    }
    cellPixel_ = -1;
    cellCount_ = 0;
}

template <int Side> void SpanBuilder::emitRun(int x0, int x1, const RowFills& fills) {
    // The pending pixel lies to the left of this run and must come out first, to keep the spans in
    // order and let the two be merged.
    flushCell();
    std::array<Share, kMaxSamplesPerSide> shares{};
    std::size_t count = 0;
    for (int s = 0; s < Side; ++s) {
        const std::uint32_t fill = fills[static_cast<std::size_t>(s)];
        if (fill == 0) {
            continue;
        }
        auto* end = shares.data() + count;
        auto* found =
            std::find_if(shares.data(), end, [fill](const Share& x) { return x.fill == fill; });
        if (found == end) {
            *found = Share{fill, 0};
            ++count;
        }
        // Counts are per pixel of the run: with Side 4, three rows in one fill and one in another
        // give shares of 12 and 4.
        found->samples += Side;
    }
    appendGroup(x0, x1, std::span<const Share>(shares.data(), count));
}

// Appends one group, or widens the previous one when it ends at x0 with the
// same fills and covers.
void SpanBuilder::appendGroup(int x0, int x1, std::span<const Share> shares) {
    auto& out = *out_;
    const std::size_t previousSize = out.size() - lastGroup_;
    // A group is the set of spans over the same pixels, one per fill. Shares are compared position
    // by position, so the same fills in another order start a new group.
    if (previousSize == shares.size() && previousSize > 0 && out[lastGroup_].x1 == x0) {
        bool same = true;
        for (std::size_t i = 0; i < shares.size() && same; ++i) {
            const auto& span = out[lastGroup_ + i];
            same = span.fill == shares[i].fill && span.cover == shares[i].samples * unit_;
        }
        if (same) {
            for (std::size_t i = lastGroup_; i < out.size(); ++i) {
                out[i].x1 = x1;
            }
            return;
        }
    }
    lastGroup_ = out.size();
    for (const auto& share : shares) {
        out.push_back(CoverageSpan{x0, x1, share.fill, share.samples * unit_});
    }
}

void SpanBuilder::setWidth(int width) {
    // The extra entry takes intervals that end at the right border: at width 10 and Side 4, k1 =
    // 40 falls on pixel 10.
    const auto size = static_cast<std::size_t>(std::max(width, 0)) + 1;
    if (edgeSamples_.size() == size) {
        return; // the counts are back to zero after every row
    }
    edgeSamples_.assign(size, 0);
    runChange_.assign(size, 0);
    touched_.assign(size, 0);
}

void SpanBuilder::touch(int pixel) {
    auto& flag = touched_[static_cast<std::size_t>(pixel)];
    if (flag == 0) {
        flag = 1;
        touchedPixels_.push_back(pixel);
    }
}

// Partial pixels get their samples directly; a run of whole pixels only notes where it starts and
// stops. With Side 4, [6, 21) adds 2 to edge pixel 1, +4 at pixel 2, -4 at pixel 5 and 1 to edge
// pixel 5.
template <int Side>
void SpanBuilder::countSamples(std::span<const std::vector<SampleInterval>> rows) {
    for (const auto& row : rows) {
        for (const auto& interval : row) {
            const int first = interval.k0 / Side;
            const int last = interval.k1 / Side;
            if (first == last) {
                touch(first);
                edgeSamples_[static_cast<std::size_t>(first)] += interval.k1 - interval.k0;
                continue;
            }
            int wholeFrom = first;
            if (interval.k0 % Side != 0) {
                touch(first);
                edgeSamples_[static_cast<std::size_t>(first)] += Side - interval.k0 % Side;
                ++wholeFrom;
            }
            // An interval may cross a pixel border without filling any pixel: with Side 4, [6, 9)
            // leaves only its two partial ends.
            if (wholeFrom < last) {
                touch(wholeFrom);
                touch(last);
                runChange_[static_cast<std::size_t>(wholeFrom)] += Side;
                runChange_[static_cast<std::size_t>(last)] -= Side;
            }
            if (interval.k1 % Side != 0) {
                touch(last);
                edgeSamples_[static_cast<std::size_t>(last)] += interval.k1 % Side;
            }
        }
    }
}

// Gives spans of fill 1 without reading the intervals' own fills. The width set before must cover
// the rows, since their positions index the counters directly.
void SpanBuilder::buildSingleFill(std::span<const std::vector<SampleInterval>> rows,
                                  std::vector<CoverageSpan>& out) {
    side_ = static_cast<int>(rows.size());
    unit_ = kFullCover / (side_ * side_);
    out_ = &out;
    lastGroup_ = out.size();
    touchedPixels_.clear();
    switch (side_) {
    case 1:
        countSamples<1>(rows);
        break;
    case 2:
        countSamples<2>(rows);
        break;
    case 4:
        countSamples<4>(rows);
        break;
    default:
        return; // no other grids exist
    }
    // Pixels are touched row by row, not in x order, and the running sum below needs them from
    // left to right.
    std::sort(touchedPixels_.begin(), touchedPixels_.end());
    int whole = 0;   // samples per pixel from whole sample rows, between touched pixels
    int covered = 0; // pixels before this are emitted
    for (const int x : touchedPixels_) {
        const auto i = static_cast<std::size_t>(x);
        // The stretch before x still has the old count; the change at x applies from x itself on.
        if (whole > 0 && covered < x) {
            appendSingle(covered, x, whole);
        }
        whole += runChange_[i];
        covered = x;
        if (edgeSamples_[i] != 0) {
            // Some sample rows may cover this pixel whole while others end in it, so both counts
            // are added.
            appendSingle(x, x + 1, whole + edgeSamples_[i]);
            covered = x + 1;
        }
        // Clearing just the touched entries keeps the counters at zero between rows without a pass
        // over the full width.
        runChange_[i] = 0;
        edgeSamples_[i] = 0;
        touched_[i] = 0;
    }
}

// Appends pixels [x0, x1) covered by `samples` samples of fill 1, widening the
// previous span when it ends at x0 with the same cover.
void SpanBuilder::appendSingle(int x0, int x1, int samples) {
    auto& out = *out_;
    const int cover = samples * unit_;
    // Here lastGroup_ stays at the size `out` had when the row began, which keeps spans from
    // before it from being widened.
    if (out.size() > lastGroup_ && out.back().x1 == x0 && out.back().cover == cover) {
        out.back().x1 = x1;
        return;
    }
    out.push_back(CoverageSpan{x0, x1, 1, cover});
}

} // namespace swf::render
