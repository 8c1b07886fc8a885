/*
 * Builds an in-between shape by blending the paired parts of a morph's start and end forms.
 * morphAt turns the ratio into a weight t from 0 to 1 and passes it down through styles and edges
 * to the same linear blend. What cannot be blended, such as fill kinds and style indices, comes
 * from the start form.
 */
#include "swf/format/MorphShape.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

Twips lerpTwips(Twips a, Twips b, double t) {
    // Rounds to the nearest twip, halves away from zero: from 0 to 5 at t = 0.5 gives 2.5 and so
    // 3.
    return static_cast<Twips>(std::lround(lerp(a, b, t)));
}

std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, double t) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(lerp(a, b, t)), 0L, 255L));
}

Point lerpPoint(Point a, Point b, double t) {
    return {lerpTwips(a.x, b.x, t), lerpTwips(a.y, b.y, t)};
}

Rgba lerpColor(Rgba a, Rgba b, double t) {
    return {lerpByte(a.r, b.r, t), lerpByte(a.g, b.g, t), lerpByte(a.b, b.b, t),
            lerpByte(a.a, b.a, t)};
}

Rect lerpRect(const Rect& a, const Rect& b, double t) {
    return {lerpTwips(a.xMin, b.xMin, t), lerpTwips(a.xMax, b.xMax, t),
            lerpTwips(a.yMin, b.yMin, t), lerpTwips(a.yMax, b.yMax, t)};
}

// Blends the six numbers separately, not as rotation and scale. A half turn, where a and d go from
// 1 to -1, therefore passes through a = d = 0 midway and collapses there.
Matrix lerpMatrix(const Matrix& a, const Matrix& b, double t) {
    return {lerp(a.a, b.a, t), lerp(a.b, b.b, t),   lerp(a.c, b.c, t),
            lerp(a.d, b.d, t), lerp(a.tx, b.tx, t), lerp(a.ty, b.ty, t)};
}

Gradient lerpGradient(const Gradient& a, const Gradient& b, double t) {
    Gradient g = a;
    g.matrix = lerpMatrix(a.matrix, b.matrix, t);
    g.focalPoint = lerp(a.focalPoint, b.focalPoint, t);
    // Only stops present on both sides can be paired, so the longer list is cut to the shorter.
    // The resize keeps the loop inside all three lists.
    const std::size_t n = std::min(a.stops.size(), b.stops.size());
    g.stops.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        g.stops[i].ratio = lerpByte(a.stops[i].ratio, b.stops[i].ratio, t);
        g.stops[i].color = lerpColor(a.stops[i].color, b.stops[i].color, t);
    }
    return g;
}

FillStyle lerpFill(const FillStyle& a, const FillStyle& b, double t) {
    // The copy carries over the fill's kind and bitmap id, which stay those of the start at any
    // ratio.
    FillStyle f = a;
    f.color = lerpColor(a.color, b.color, t);
    if (a.isGradient()) {
        f.gradient = lerpGradient(a.gradient, b.gradient, t);
    }
    f.bitmapMatrix = lerpMatrix(a.bitmapMatrix, b.bitmapMatrix, t);
    return f;
}

LineStyle lerpLine(const LineStyle& a, const LineStyle& b, double t) {
    LineStyle l = a;
    l.width = lerpTwips(a.width, b.width, t);
    l.color = lerpColor(a.color, b.color, t);
    // A line fill is blended only when both ends have one; otherwise the start's setting, present
    // or absent, stands.
    if (a.fill && b.fill) {
        l.fill = lerpFill(*a.fill, *b.fill, t);
    }
    return l;
}

Edge lerpEdge(const Edge& a, const Edge& b, double t) {
    // Style indices and startsSubpath come with the copy; only the three points move.
    Edge e = a;
    e.from = lerpPoint(a.from, b.from, t);
    e.control = lerpPoint(a.control, b.control, t);
    e.to = lerpPoint(a.to, b.to, t);
    return e;
}

} // namespace

Shape morphAt(const MorphShape& morph, std::uint16_t ratio) {
    // Dividing by 65535.0 makes the top ratio exactly 1, so the end form is reached in full.
    const double t = ratio / 65535.0;
    Shape s;
    s.bounds = lerpRect(morph.startBounds, morph.endBounds, t);
    s.edgeBounds = lerpRect(morph.startEdgeBounds, morph.endEdgeBounds, t);
    s.usesScalingStrokes = morph.usesScalingStrokes;
    s.usesNonScalingStrokes = morph.usesNonScalingStrokes;
    s.fills.reserve(morph.fills.size());
    for (const auto& f : morph.fills) {
        // Fills and lines keep their positions, so the indices copied from the start edges still
        // point at the right style.
        s.fills.push_back(lerpFill(f.start, f.end, t));
    }
    s.lines.reserve(morph.lines.size());
    for (const auto& l : morph.lines) {
        s.lines.push_back(lerpLine(l.start, l.end, t));
    }
    const std::size_t n = std::min(morph.startEdges.size(), morph.endEdges.size());
    s.edges.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        s.edges.push_back(lerpEdge(morph.startEdges[i], morph.endEdges[i], t));
    }
    return s;
}

} // namespace swf
