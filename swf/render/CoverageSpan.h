#pragma once
// What the rasterizer hands to painting: per pixel row, how much of each pixel
// every fill covers.

#include <cstdint>
#include <span>

namespace swf::render {

// Coverage of a whole pixel. Partial coverage counts samples, scaled so that
// every sampling grid reaches exactly this value when all samples are inside.
inline constexpr int kFullCover = 256;

// Pixels [x0, x1) of one row, each covered by `fill` to `cover` / kFullCover.
// Spans of one row come sorted by x. Spans that share the same [x0, x1) form a
// group: the fills that meet inside those pixels. Groups never overlap, and
// the covers of a group add up to at most kFullCover.
struct CoverageSpan {
    int x0 = 0;
    int x1 = 0;
    std::uint32_t fill = 0;
    int cover = 0;
    friend bool operator==(const CoverageSpan&, const CoverageSpan&) = default;
};

// Receives the rows of one rasterization, top to bottom; rows without any
// coverage are skipped.
class CoverageSink {
  public:
    virtual ~CoverageSink() = default;
    virtual void row(int y, std::span<const CoverageSpan> spans) = 0;
};

} // namespace swf::render
