#pragma once
// Turns stroked polylines into filled outlines for the rasterizer.

#include "swf/format/Shape.h"
#include "swf/render/Rasterizer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace swf::render {

// A polyline vertex in device pixels. `smooth` marks a vertex inside a
// flattened curve: the stroke bends round there whatever the join style.
struct StrokePoint {
    double x = 0.0;
    double y = 0.0;
    bool smooth = false;
};

struct StrokeStyle {
    double width = 1.0; // device pixels
    CapStyle startCap = CapStyle::Round;
    CapStyle endCap = CapStyle::Round;
    JoinStyle join = JoinStyle::Round;
    double miterLimit = 3.0; // longest miter, in half widths
    double tolerance = 0.1;  // largest deviation of arcs from true circles, in pixels
    // Maps the outline to device pixels; points, width and tolerance are then
    // in the pen's units.
    Matrix penToDevice;
};

// The outline is a union of convex pieces (one quad per segment, one piece per
// join and cap), all wound the same way; sweep them with FillRule::NonZero.
class Stroker {
  public:
    explicit Stroker(Rasterizer& out) : out_(out) {}

    void stroke(std::span<const StrokePoint> points, bool closed, const StrokeStyle& style,
                std::uint32_t fill);

  private:
    struct Vec {
        double x;
        double y;
    };

    void addPolygon(std::span<const Vec> corners);
    void addDisc(Vec centre);
    void addBody(Vec from, Vec to);
    void addJoin(Vec at, Vec incoming, Vec outgoing, bool smooth);
    void addCap(Vec end, Vec outward, CapStyle cap);
    void addDot(Vec at);

    Rasterizer& out_;
    StrokeStyle style_;
    double half_ = 0.5;
    std::uint32_t fill_ = 0;
    std::vector<Vec> corners_; // one polygon on the device
};

} // namespace swf::render
