#include "swf/render/ShapeReach.h"

#include <algorithm>
#include <cmath>

namespace swf::render {

namespace {

// Antialiasing, hairlines and positions rounded to whole twips or pixels
// reach this far past an exact box.
constexpr int kEdgeSlack = 2;
// Boxes stop here, far outside any picture, so they stay in an int.
constexpr double kFarthest = 1 << 24;
// Miter joins and square caps reach past the stroke's half width.
constexpr double kLeastJoinReach = 1.5;

Rect united(const Rect& a, const Rect& b) {
    if (a.xMin > a.xMax)
        return b;
    if (b.xMin > b.xMax)
        return a;
    return {std::min(a.xMin, b.xMin), std::max(a.xMax, b.xMax), std::min(a.yMin, b.yMin),
            std::max(a.yMax, b.yMax)};
}

constexpr Rect kNothing{1, 0, 1, 0};

Rect pointsBox(const std::vector<Edge>& edges) {
    Rect box = kNothing;
    auto take = [&box](Point p) { box = united(box, Rect{p.x, p.x, p.y, p.y}); };
    for (const Edge& e : edges) {
        take(e.from);
        take(e.to);
        if (e.curved)
            take(e.control);
    }
    return box;
}

void addLine(ShapeReach& r, const LineStyle& line) {
    const double joins = std::max(line.miterLimit, kLeastJoinReach);
    r.stroke = std::max(r.stroke, line.width / 2.0 * joins);
    r.joins = std::max(r.joins, joins);
    r.stroked = true;
}

Rect grown(const Rect& r, double by) {
    const auto twips = static_cast<Twips>(std::clamp(std::ceil(by), 0.0, kFarthest));
    return Rect{r.xMin - twips, r.xMax + twips, r.yMin - twips, r.yMax + twips};
}

int pixel(double v) {
    return static_cast<int>(std::clamp(v, -kFarthest, kFarthest));
}

} // namespace

ShapeReach reachOf(const Shape& shape) {
    ShapeReach r{pointsBox(shape.edges), 0.0, 0.0, false, shape.edges.size()};
    for (const LineStyle& line : shape.lines)
        addLine(r, line);
    return r;
}

ShapeReach reachOf(const MorphShape& morph) {
    ShapeReach r{united(pointsBox(morph.startEdges), pointsBox(morph.endEdges)), 0.0, 0.0, false,
                 morph.startEdges.size()};
    for (const MorphLineStyle& line : morph.lines) {
        addLine(r, line.start);
        addLine(r, line.end);
    }
    return r;
}

PictureRect devicePixelsOf(const Rect& r, const Matrix& toDevice) {
    if (r.xMin > r.xMax || r.yMin > r.yMax)
        return {};
    double minX = kFarthest, minY = kFarthest, maxX = -kFarthest, maxY = -kFarthest;
    for (const double x : {double(r.xMin), double(r.xMax)})
        for (const double y : {double(r.yMin), double(r.yMax)}) {
            double dx = 0, dy = 0;
            toDevice.apply(x, y, dx, dy);
            if (std::isnan(dx) || std::isnan(dy))
                return {pixel(-kFarthest), pixel(-kFarthest), pixel(kFarthest), pixel(kFarthest)};
            minX = std::min(minX, dx);
            minY = std::min(minY, dy);
            maxX = std::max(maxX, dx);
            maxY = std::max(maxY, dy);
        }
    return {pixel(std::floor(minX)) - kEdgeSlack, pixel(std::floor(minY)) - kEdgeSlack,
            pixel(std::ceil(maxX)) + kEdgeSlack, pixel(std::ceil(maxY)) + kEdgeSlack};
}

// Strokes are drawn in the shape's space and stretched with it; one that
// does not scale starts from its width on the stage, and none is thinner
// than a device pixel across. Stretched unevenly, either may then reach as
// far as its width times the stretch.
PictureRect devicePixelsOf(const ShapeReach& reach, const Matrix& toDevice, double stageScale) {
    const PictureRect box = devicePixelsOf(grown(reach.edges, reach.stroke), toDevice);
    if (!reach.stroked || box.empty())
        return box;
    const double sum = toDevice.a * toDevice.a + toDevice.b * toDevice.b + toDevice.c * toDevice.c +
                       toDevice.d * toDevice.d;
    const double det = std::abs(toDevice.a * toDevice.d - toDevice.b * toDevice.c);
    const double largest =
        std::sqrt((sum + std::sqrt(std::max(sum * sum - 4 * det * det, 0.0))) / 2);
    const double smallest = largest > 0 ? det / largest : 0.0;
    const double stretch = smallest > 0 ? largest / smallest : kFarthest;
    const double thinnest = std::max(reach.stroke * stageScale, 0.5 * reach.joins);
    const int by = pixel(std::ceil(std::min(thinnest * std::min(stretch, kFarthest), kFarthest)));
    return box.grownBy(by);
}

// A movie loaded into a clip and let go may leave its address to another's
// shape: the count of edges tells most of them apart.
const ShapeReach& ShapeReaches::of(const Shape& shape) {
    const auto found = reaches_.find(&shape);
    if (found != reaches_.end() && found->second.edgeCount == shape.edges.size())
        return found->second;
    return reaches_.insert_or_assign(&shape, reachOf(shape)).first->second;
}

const ShapeReach& ShapeReaches::of(const MorphShape& morph) {
    const auto found = reaches_.find(&morph);
    if (found != reaches_.end() && found->second.edgeCount == morph.startEdges.size())
        return found->second;
    return reaches_.insert_or_assign(&morph, reachOf(morph)).first->second;
}

} // namespace swf::render
