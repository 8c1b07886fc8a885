/*
 * Builds a stroke out of overlapping convex polygons: a rectangle per segment, a piece for each
 * corner that turns, and caps at open ends. stroke() first stores the style, half width and fill
 * that the other methods read, then cleans the points and hands out the pieces. Shapes are worked
 * out in pen space, and addPolygon alone maps them to the device. There they are all wound the
 * same way before their edges go to the rasterizer, so overlapping pieces never run against each
 * other.
 */
#include "swf/render/Stroker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace swf::render {

namespace {

// Points no further apart than this count as one.
constexpr double kMinLength = 1e-9;

double length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

} // namespace

void Stroker::stroke(std::span<const StrokePoint> points, bool closed, const StrokeStyle& style,
                     std::uint32_t fill) {
    style_ = style;
    // A negative width counts as zero and draws nothing. Past the check below half_ is above zero,
    // which addDisc needs for its division.
    half_ = std::max(style.width, 0.0) * 0.5;
    fill_ = fill;
    if (points.empty() || half_ <= 0.0) {
        return;
    }
    // Drop repeated points: they have no direction.
    std::vector<StrokePoint> path;
    path.reserve(points.size());
    for (const auto& p : points) {
        if (path.empty() || length(p.x - path.back().x, p.y - path.back().y) > kMinLength) {
            path.push_back(p);
        }
    }
    // A closed path may repeat its first point at the end. The wrapping index already supplies the
    // closing segment, so A B C A becomes A B C with three segments; a kept repeat would give a
    // segment of no length and a division by zero.
    if (closed && path.size() > 2 &&
        length(path.front().x - path.back().x, path.front().y - path.back().y) <= kMinLength) {
        path.pop_back();
    }
    if (path.size() == 1) {
        addDot(Vec{path[0].x, path[0].y});
        return;
    }
    const std::size_t count = path.size();
    const std::size_t segments = closed ? count : count - 1;
    auto at = [&](std::size_t i) { return Vec{path[i % count].x, path[i % count].y}; };
    auto direction = [&](std::size_t i) {
        const Vec a = at(i);
        const Vec b = at(i + 1);
        const double l = length(b.x - a.x, b.y - a.y);
        return Vec{(b.x - a.x) / l, (b.y - a.y) / l};
    };
    for (std::size_t i = 0; i < segments; ++i) {
        addBody(at(i), at(i + 1));
    }
    // Closed paths get a join at each point, with point 0 following the last one; open paths only
    // at their inner points.
    for (std::size_t i = closed ? 0 : 1; i < (closed ? count : count - 1); ++i) {
        const std::size_t previous = (i + count - 1) % count;
        addJoin(at(i), direction(previous), direction(i), path[i].smooth);
    }
    if (!closed) {
        const Vec first = direction(0);
        const Vec last = direction(count - 2);
        // Caps need the direction out of the path, which at the start is the first segment's
        // reversed.
        addCap(at(0), Vec{-first.x, -first.y}, style.startCap);
        addCap(at(count - 1), last, style.endCap);
    }
}

// Adds a convex polygon wound positively, whatever order the corners came in.
void Stroker::addPolygon(std::span<const Vec> penCorners) {
    corners_.clear();
    for (const Vec& corner : penCorners) {
        Vec device{};
        style_.penToDevice.apply(corner.x, corner.y, device.x, device.y);
        corners_.push_back(device);
    }
    const std::span<const Vec> corners = corners_;
    // Twice the signed area, taken after the mapping because a mirroring matrix turns the order of
    // the corners round. The corners (0,0), (2,0), (2,1), (0,1) give 4.
    double area = 0.0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec& a = corners[i];
        const Vec& b = corners[(i + 1) % corners.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area == 0.0) {
        return;
    }
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec& a = corners[i];
        const Vec& b = corners[(i + 1) % corners.size()];
        if (area > 0.0) {
            out_.addSegment(a.x, a.y, b.x, b.y, fill_, 0);
        } else {
            // Swapping the ends of each segment reverses the whole outline.
            out_.addSegment(b.x, b.y, a.x, a.y, fill_, 0);
        }
    }
}

void Stroker::addDisc(Vec centre) {
    // Enough sides that no chord strays further than the tolerance.
    const double ratio = std::clamp(1.0 - style_.tolerance / half_, -1.0, 1.0);
    // A chord over 1/n of the circle strays by half_ * (1 - cos(pi / n)). Half width 10 and
    // tolerance 0.1 give acos(0.99), about 0.1415, and so 23 sides. The lower bound on the angle
    // avoids dividing by zero at tolerance 0.
    const double steps = std::ceil(std::numbers::pi / std::max(std::acos(ratio), 1e-3));
    const int sides = static_cast<int>(std::clamp(steps, 8.0, 256.0));
    std::vector<Vec> corners(static_cast<std::size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / sides;
        corners[static_cast<std::size_t>(i)] =
            Vec{centre.x + half_ * std::cos(angle), centre.y + half_ * std::sin(angle)};
    }
    addPolygon(corners);
}

// The two ends must differ, as the normal is divided by their distance.
void Stroker::addBody(Vec from, Vec to) {
    const double l = length(to.x - from.x, to.y - from.y);
    const double nx = -(to.y - from.y) / l * half_;
    const double ny = (to.x - from.x) / l * half_;
    const std::array<Vec, 4> quad{Vec{from.x + nx, from.y + ny}, Vec{to.x + nx, to.y + ny},
                                  Vec{to.x - nx, to.y - ny}, Vec{from.x - nx, from.y - ny}};
    addPolygon(quad);
}

// Fills the wedge on the outer side of a corner between two segment bodies.
void Stroker::addJoin(Vec at, Vec incoming, Vec outgoing, bool smooth) {
    const double cross = incoming.x * outgoing.y - incoming.y * outgoing.x;
    const double dot = incoming.x * outgoing.x + incoming.y * outgoing.y;
    // A full turn back also has a cross product near zero, but its dot product is negative, so it
    // still gets its join.
    if (std::fabs(cross) < 1e-12 && dot > 0.0) {
        return; // straight on
    }
    const double side = cross > 0.0 ? -1.0 : 1.0; // the outer side of the turn
    // Going along (1, 0) and then (0, 1), cross is 1 and side -1, so a lies at (0, -half_) and b
    // at (half_, 0) from the corner, with the gap between them.
    const Vec a{at.x - incoming.y * half_ * side, at.y + incoming.x * half_ * side};
    const Vec b{at.x - outgoing.y * half_ * side, at.y + outgoing.x * half_ * side};
    // cos of half the turn: how far the bevel's middle stays inside the circle.
    const double halfCos = std::sqrt(std::max((1.0 + dot) * 0.5, 0.0));
    const double miterRatio = halfCos > 1e-9 ? 1.0 / halfCos : 1e9;
    // The distance from the bevel's middle to the miter's tip; below the tolerance the join styles
    // look alike, and the bevel is the simplest.
    const bool barelyTurns = half_ * (miterRatio - halfCos) < style_.tolerance;
    // Points inside a flattened curve are rounded whatever the style says, so the curve shows no
    // corners.
    const JoinStyle join = smooth ? JoinStyle::Round : style_.join;
    if (barelyTurns || join == JoinStyle::Bevel) {
        const std::array<Vec, 3> wedge{at, a, b};
        addPolygon(wedge);
        return;
    }
    if (join == JoinStyle::Round) {
        addDisc(at);
        return;
    }
    // Miter: the tip lies on the bisector at half_ / halfCos; beyond the limit
    // the miter is cut square to the bisector at miterLimit half widths.
    const Vec bisector{(a.x + b.x) * 0.5 - at.x, (a.y + b.y) * 0.5 - at.y};
    const double bisectorLength = length(bisector.x, bisector.y);
    // On a full turn back a and b lie opposite each other, and their middle gives no direction for
    // a tip.
    if (bisectorLength < kMinLength) {
        const std::array<Vec, 3> wedge{at, a, b};
        addPolygon(wedge);
        return;
    }
    const Vec unit{bisector.x / bisectorLength, bisector.y / bisectorLength};
    const Vec tip{at.x + unit.x * half_ * miterRatio, at.y + unit.y * half_ * miterRatio};
    const double limit = std::max(style_.miterLimit, 1.0);
    if (miterRatio <= limit) {
        const std::array<Vec, 4> miter{at, a, tip, b};
        addPolygon(miter);
        return;
    }
    // Along the bisector, in half widths, a and b lie at halfCos and the tip at miterRatio; t is
    // the part of the way to the limit. A right angle with limit 1 gives (1 - 0.707) / (1.414 -
    // 0.707), about 0.41.
    const double t = (limit - halfCos) / (miterRatio - halfCos);
    const Vec a2{a.x + (tip.x - a.x) * t, a.y + (tip.y - a.y) * t};
    const Vec b2{b.x + (tip.x - b.x) * t, b.y + (tip.y - b.y) * t};
    const std::array<Vec, 5> cut{at, a, a2, b2, b};
    addPolygon(cut);
}

// Any other cap adds nothing, leaving the segment's flat end at the point.
void Stroker::addCap(Vec end, Vec outward, CapStyle cap) {
    if (cap == CapStyle::Round) {
        addDisc(end);
    } else if (cap == CapStyle::Square) {
        addBody(end, Vec{end.x + outward.x * half_, end.y + outward.y * half_});
    }
}

// A path of no length: round caps leave a dot, square caps a square.
void Stroker::addDot(Vec at) {
    // With no direction to follow, the start cap decides alone and the square lies along the pen
    // space's axes.
    const CapStyle cap = style_.startCap;
    if (cap == CapStyle::Round) {
        addDisc(at);
    } else if (cap == CapStyle::Square) {
        addBody(Vec{at.x - half_, at.y}, Vec{at.x + half_, at.y});
    }
}

} // namespace swf::render
