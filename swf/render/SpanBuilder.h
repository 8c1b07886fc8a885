#pragma once
// Folds the sample rows of one pixel row into per-pixel coverage spans.

#include "swf/render/CoverageSpan.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace swf::render {

// Samples [k0, k1) of one sample row belong to `fill`. Sample k sits at
// x = (k + 0.5) / samplesPerSide in device pixels.
struct SampleInterval {
    int k0 = 0;
    int k1 = 0;
    std::uint32_t fill = 0;
};

// Pixels whose samples all agree become one span per fill for a whole run of
// pixels; pixels that an edge passes through get one span per fill present.
class SpanBuilder {
  public:
    static constexpr int kMaxSamplesPerSide = 4;

    // Sizes the scratch space for rows of `width` pixels.
    void setWidth(int width);

    // `rows` holds one sorted, non-overlapping interval list per sample row of
    // the pixel row (samplesPerSide of them). Appends to `out`.
    void build(std::span<const std::vector<SampleInterval>> rows, std::vector<CoverageSpan>& out);

    // The same when every interval belongs to fill 1: per-pixel sample counts
    // instead of a walk over all sample rows.
    void buildSingleFill(std::span<const std::vector<SampleInterval>> rows,
                         std::vector<CoverageSpan>& out);

  private:
    using RowFills = std::array<std::uint32_t, kMaxSamplesPerSide>;
    struct Share {
        std::uint32_t fill;
        int samples;
    };

    // Side: samples per pixel side, a constant so that pixel arithmetic is shifts.
    template <int Side> void walk(std::span<const std::vector<SampleInterval>> rows);
    template <int Side> void emitRange(int k0, int k1, const RowFills& fills);
    template <int Side> void addToCell(int pixel, const RowFills& fills, int samples);
    template <int Side> void emitRun(int x0, int x1, const RowFills& fills);
    void flushCell();
    template <int Side> void countSamples(std::span<const std::vector<SampleInterval>> rows);
    void touch(int pixel);
    void appendSingle(int x0, int x1, int samples);
    void appendGroup(int x0, int x1, std::span<const Share> shares);

    int side_ = 1;
    int unit_ = kFullCover;
    std::vector<CoverageSpan>* out_ = nullptr;
    std::size_t lastGroup_ = 0; // index in *out_ of the latest group's first span
    int cellPixel_ = -1;
    int cellCount_ = 0;
    std::array<Share, kMaxSamplesPerSide * kMaxSamplesPerSide> cell_{};
    // Single fill: samples inside each touched pixel, and changes of the number
    // of whole sample rows covering the pixels from there on. Zero between rows.
    std::vector<int> edgeSamples_;
    std::vector<int> runChange_;
    std::vector<std::uint8_t> touched_;
    std::vector<int> touchedPixels_;
};

} // namespace swf::render
