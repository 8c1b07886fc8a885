#pragma once
// Compound scanline rasterizer: many fills in one pass, exact sample coverage.

#include "swf/render/Antialias.h"
#include "swf/render/CoverageSpan.h"
#include "swf/render/SpanBuilder.h"
#include "swf/render/Surface.h"

#include <cstdint>
#include <vector>

namespace swf::render {

// Which winding counts put a sample inside a fill.
enum class FillRule { NonZero, EvenOdd };

// Collects device-space line segments, each bounding up to two fills, and
// sweeps them into coverage spans. Every sample of the grid belongs to at most
// one fill: the highest-numbered fill whose winding puts the sample inside.
// Because ownership is decided per sample, fills that share an edge split the
// pixels along it exactly, and their covers sum to what is covered.
//
// Winding: a segment adds its direction (+1 going down, -1 going up) to the
// count of `leftFill` and subtracts it from the count of `rightFill`. The two
// fills of a shape edge thus bound their regions with opposite orientations;
// a plain path passes its fill as `leftFill` and 0 as `rightFill`.
class Rasterizer {
  public:
    // Clears the segments and sets the device area [0, width) x [0, height).
    // Only coverage inside `delivered` reaches the sink; the rows above it
    // are still stepped through, so what is delivered is exactly what a
    // sweep of the whole area gives there.
    void reset(int width, int height, Antialias quality, const PictureRect& delivered = kAllOfIt);
    void addSegment(double x0, double y0, double x1, double y1, std::uint32_t leftFill,
                    std::uint32_t rightFill);
    bool empty() const { return edges_.empty(); }

    // Delivers the coverage of every row that has any. The segments stay, so
    // the same geometry can be swept again.
    void sweep(FillRule rule, CoverageSink& sink);

  private:
    struct ActiveEdge {
        double yTop;
        double yBottom;
        double xTop;
        double slope; // dx per dy
        double x;     // at the current sample row, in samples less half a sample
        std::uint32_t leftFill;
        std::uint32_t rightFill;
        int direction;
    };

    void sweepSampleRow(FillRule rule, std::vector<SampleInterval>& out);
    // Keeps the spans of the row to the delivered columns.
    void trimSpans();
    void sweepSingleFill(FillRule rule, std::vector<SampleInterval>& out);
    void cross(const ActiveEdge& edge, FillRule rule);
    void changeWinding(std::uint32_t fill, int delta, FillRule rule);
    std::uint32_t topFill() const;

    int width_ = 0;
    int height_ = 0;
    int side_ = 1;
    PictureRect delivered_;
    std::vector<ActiveEdge> edges_;     // sorted by yTop at sweep time
    std::vector<std::uint32_t> active_; // indices into edges_, ordered by x
    std::vector<int> winding_;          // per fill id
    std::vector<std::uint32_t> inside_; // fills the sweep is inside of
    std::vector<std::vector<SampleInterval>> sampleRows_;
    std::vector<CoverageSpan> spans_;
    SpanBuilder builder_;
    std::uint32_t maxFill_ = 0;
};

} // namespace swf::render
