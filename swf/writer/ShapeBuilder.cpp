/*
 * Builds a Shape edge by edge from a moving pen. The current styles and pen position are kept
 * between calls and stamped on each edge that lineTo or curveTo adds, so styles have to be set
 * before the edges that use them. build() returns a copy with the bounds worked out.
 */
#include "swf/writer/ShapeBuilder.h"

#include <algorithm>

namespace swf {

// The new size is the index, so indices start at 1.
std::uint32_t ShapeBuilder::addFill(const FillStyle& fill) {
    shape_.fills.push_back(fill);
    return static_cast<std::uint32_t>(shape_.fills.size());
}

std::uint32_t ShapeBuilder::addLine(const LineStyle& line) {
    shape_.lines.push_back(line);
    return static_cast<std::uint32_t>(shape_.lines.size());
}

// A style change marks the next edge as the start of a subpath, even if the pen has not moved.
ShapeBuilder& ShapeBuilder::fill0(std::uint32_t index) {
    fill0_ = index;
    newSubpath_ = true;
    return *this;
}

ShapeBuilder& ShapeBuilder::fill1(std::uint32_t index) {
    fill1_ = index;
    newSubpath_ = true;
    return *this;
}

ShapeBuilder& ShapeBuilder::line(std::uint32_t index) {
    line_ = index;
    newSubpath_ = true;
    return *this;
}

ShapeBuilder& ShapeBuilder::moveTo(Twips x, Twips y) {
    pen_ = {x, y};
    newSubpath_ = true;
    return *this;
}

ShapeBuilder& ShapeBuilder::lineTo(Twips x, Twips y) {
    Edge e;
    e.from = pen_;
    e.to = {x, y};
    e.fill0 = fill0_;
    e.fill1 = fill1_;
    e.line = line_;
    e.startsSubpath = newSubpath_;
    shape_.edges.push_back(e);
    pen_ = e.to;
    newSubpath_ = false;
    return *this;
}

// lineTo adds the edge and moves the pen; the edge is then turned into a curve. The control point
// is absolute, not relative to the pen.
ShapeBuilder& ShapeBuilder::curveTo(Twips controlX, Twips controlY, Twips x, Twips y) {
    lineTo(x, y);
    Edge& e = shape_.edges.back();
    e.curved = true;
    e.control = {controlX, controlY};
    return *this;
}

ShapeBuilder& ShapeBuilder::rectangle(const Rect& r) {
    moveTo(r.xMin, r.yMin);
    lineTo(r.xMax, r.yMin);
    lineTo(r.xMax, r.yMax);
    lineTo(r.xMin, r.yMax);
    lineTo(r.xMin, r.yMin);
    return *this;
}

Shape ShapeBuilder::build() const {
    Shape s = shape_;
    if (s.edges.empty()) {
        return s;
    }
    // Starting from a real point keeps the origin out of the bounds of a shape drawn elsewhere.
    Rect b{s.edges[0].from.x, s.edges[0].from.x, s.edges[0].from.y, s.edges[0].from.y};
    auto include = [&b](Point p) {
        b.xMin = std::min(b.xMin, p.x);
        b.xMax = std::max(b.xMax, p.x);
        b.yMin = std::min(b.yMin, p.y);
        b.yMax = std::max(b.yMax, p.y);
    };
    Twips widest = 0;
    for (const Edge& e : s.edges) {
        include(e.from);
        include(e.to);
        if (e.curved) {
            // A quadratic curve stays within the triangle of its three points, so the box may be
            // larger than the curve but never cuts it.
            include(e.control);
        }
        if (e.line > 0 && e.line <= s.lines.size()) {
            widest = std::max(widest, s.lines[e.line - 1].width);
        }
    }
    s.edgeBounds = b;
    // Half of the widest line lies outside the edges. Edges from 0 to 100 with a width of 20 give
    // bounds from -10 to 110.
    const Twips half = widest / 2;
    s.bounds = {b.xMin - half, b.xMax + half, b.yMin - half, b.yMax + half};
    return s;
}

Shape solidRectangle(const Rect& r, Rgba color) {
    ShapeBuilder b;
    FillStyle fill;
    fill.color = color;
    // rectangle() runs right along yMin first, so with y pointing down the inside lies to the
    // right of each edge, the side fill1 paints.
    b.fill1(b.addFill(fill));
    b.rectangle(r);
    return b.build();
}

} // namespace swf
