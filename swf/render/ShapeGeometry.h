#pragma once
// A format shape's edges brought to device space: fill boundaries for the
// rasterizer, stroked paths for the stroker.

#include "swf/format/Geometry.h"
#include "swf/format/Shape.h"
#include "swf/render/Rasterizer.h"
#include "swf/render/Stroker.h"

#include <cstdint>
#include <span>
#include <vector>

namespace swf::render {

// Adds every edge that bounds a fill, curves flattened to `tolerance` device
// pixels. Fill index n of the edges becomes fill id n - 1 + firstFillId.
void addFillEdges(std::span<const Edge> edges, const Matrix& toDevice, double tolerance,
                  Rasterizer& out, std::uint32_t firstFillId = 1);

// One run of connected edges drawn with the same line style.
struct StrokePath {
    std::uint32_t line = 0; // 1-based index into the shape's line styles
    bool closed = false;    // ends where it starts (and the style lets it close)
    std::vector<StrokePoint> points;
};

// Device width of a line style's stroke under `toDevice`: scaled by the
// object's transform (or only by its vertical or horizontal part, or only by
// the stage for strokes that do not scale), never thinner than one pixel;
// width 0 is a one-pixel hairline.
struct StrokeWidthRule {
    double stageScale = 1.0; // device pixels per stage pixel

    double deviceWidth(const LineStyle& line, const Matrix& toDevice) const;
};

class ShapeGeometry {
  public:
    // Chains the stroked edges into paths; replaces the previous result.
    void collectStrokes(std::span<const Edge> edges, std::span<const LineStyle> lines,
                        const Matrix& toDevice, double tolerance);
    std::span<const StrokePath> strokes() const { return {paths_.data(), count_}; }

  private:
    StrokePath& startPath(std::uint32_t line);

    std::vector<StrokePath> paths_; // reused; the first count_ are current
    std::size_t count_ = 0;
};

} // namespace swf::render
