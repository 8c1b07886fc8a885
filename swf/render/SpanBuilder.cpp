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
    unit_ = kFullCover / (side_ * side_);
    out_ = &out;
    lastGroup_ = out.size();
    cellPixel_ = -1;
    cellCount_ = 0;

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
    for (int s = 0; s < side_; ++s) {
        enter(s);
    }
    for (;;) {
        int stop = boundary[0];
        bool anyFill = fills[0] != 0;
        for (int s = 1; s < side_; ++s) {
            stop = std::min(stop, boundary[static_cast<std::size_t>(s)]);
            anyFill = anyFill || fills[static_cast<std::size_t>(s)] != 0;
        }
        if (stop == kNoSample) {
            break;
        }
        if (anyFill) {
            emitRange(pos, stop, fills);
        }
        pos = stop;
        for (int s = 0; s < side_; ++s) {
            if (boundary[static_cast<std::size_t>(s)] == pos) {
                if (fills[static_cast<std::size_t>(s)] != 0) {
                    ++next[static_cast<std::size_t>(s)]; // leaving this interval
                }
                enter(s);
            }
        }
    }
    flushCell();
}

// Samples [k0, k1) of every sample row, each row inside its fill of `fills`.
void SpanBuilder::emitRange(int k0, int k1, const RowFills& fills) {
    const int firstPixel = k0 / side_;
    if (k0 % side_ != 0) {
        const int end = std::min(k1, (firstPixel + 1) * side_);
        addToCell(firstPixel, fills, end - k0);
        k0 = end;
        if (k0 == k1) {
            return;
        }
    }
    const int lastPixel = k1 / side_;
    if (lastPixel > k0 / side_) {
        emitRun(k0 / side_, lastPixel, fills);
    }
    if (k1 % side_ != 0) {
        addToCell(lastPixel, fills, k1 - lastPixel * side_);
    }
}

void SpanBuilder::addToCell(int pixel, const RowFills& fills, int samples) {
    if (pixel != cellPixel_) {
        flushCell();
        cellPixel_ = pixel;
    }
    // Usually every sample row is in the same fill: one share for all of them.
    bool same = true;
    for (int s = 1; s < side_; ++s) {
        same = same && fills[static_cast<std::size_t>(s)] == fills[0];
    }
    const int rowsAtOnce = same ? side_ : 1;
    for (int s = 0; s < side_; s += rowsAtOnce) {
        const std::uint32_t fill = fills[static_cast<std::size_t>(s)];
        if (fill == 0) {
            continue;
        }
        auto* begin = cell_.data();
        auto* end = begin + cellCount_;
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

void SpanBuilder::emitRun(int x0, int x1, const RowFills& fills) {
    flushCell();
    std::array<Share, kMaxSamplesPerSide> shares{};
    std::size_t count = 0;
    for (int s = 0; s < side_; ++s) {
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
        found->samples += side_;
    }
    appendGroup(x0, x1, std::span<const Share>(shares.data(), count));
}

// Appends one group, or widens the previous one when it ends at x0 with the
// same fills and covers.
void SpanBuilder::appendGroup(int x0, int x1, std::span<const Share> shares) {
    auto& out = *out_;
    const std::size_t previousSize = out.size() - lastGroup_;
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

} // namespace swf::render
