#include "swf/player/ShapeHitTest.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace swf {

namespace {

struct Segment {
    double x0, y0, x1, y1;
};

// Curves as straight pieces; a hit test needs no more than a few per curve.
constexpr int kCurvePieces = 16;

template <class F> void forEachSegment(const Edge& edge, F&& visit) {
    if (!edge.curved) {
        visit(Segment{double(edge.from.x), double(edge.from.y), double(edge.to.x),
                      double(edge.to.y)});
        return;
    }
    double px = edge.from.x;
    double py = edge.from.y;
    for (int i = 1; i <= kCurvePieces; ++i) {
        const double t = double(i) / kCurvePieces;
        const double u = 1.0 - t;
        const double x = u * u * edge.from.x + 2 * u * t * edge.control.x + t * t * edge.to.x;
        const double y = u * u * edge.from.y + 2 * u * t * edge.control.y + t * t * edge.to.y;
        visit(Segment{px, py, x, y});
        px = x;
        py = y;
    }
}

// +1 or -1 when the segment crosses the horizontal ray from (x, y) to the
// right going down or up, 0 when it misses.
int crossing(const Segment& s, double x, double y) {
    const bool downward = s.y0 <= y && s.y1 > y;
    const bool upward = s.y1 <= y && s.y0 > y;
    if (!downward && !upward)
        return 0;
    const double at = s.x0 + (y - s.y0) * (s.x1 - s.x0) / (s.y1 - s.y0);
    if (at <= x)
        return 0;
    return downward ? 1 : -1;
}

double distanceToSegment(const Segment& s, double x, double y) {
    const double dx = s.x1 - s.x0;
    const double dy = s.y1 - s.y0;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((x - s.x0) * dx + (y - s.y0) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (s.x0 + t * dx), y - (s.y0 + t * dy));
}

bool insideFill(const Shape& shape, double x, double y) {
    // Winding per fill: an edge counts for the fill on its right as it runs,
    // and against the fill on its left, so every fill's outline winds one way.
    std::map<std::uint32_t, int> winding;
    for (const Edge& edge : shape.edges) {
        if (edge.fill0 == edge.fill1)
            continue;
        forEachSegment(edge, [&](const Segment& s) {
            const int c = crossing(s, x, y);
            if (c == 0)
                return;
            if (edge.fill1)
                winding[edge.fill1] += c;
            if (edge.fill0)
                winding[edge.fill0] -= c;
        });
    }
    return std::any_of(winding.begin(), winding.end(), [&](const auto& entry) {
        return shape.nonZeroWinding ? entry.second != 0 : (entry.second & 1) != 0;
    });
}

bool onStroke(const Shape& shape, double x, double y) {
    for (const Edge& edge : shape.edges) {
        if (edge.line == 0 || edge.line > shape.lines.size())
            continue;
        // A hairline still has a pixel's width.
        const double half =
            std::max<double>(shape.lines[edge.line - 1].width, kTwipsPerPixel) / 2.0;
        bool hit = false;
        forEachSegment(edge,
                       [&](const Segment& s) { hit = hit || distanceToSegment(s, x, y) <= half; });
        if (hit)
            return true;
    }
    return false;
}

} // namespace

bool shapeContains(const Shape& shape, double x, double y) {
    if (x < shape.bounds.xMin || x > shape.bounds.xMax || y < shape.bounds.yMin ||
        y > shape.bounds.yMax)
        return false;
    return insideFill(shape, x, y) || onStroke(shape, x, y);
}

} // namespace swf
