/*
 * Maps a shape's edges through a matrix into device space and flattens the curved ones to line
 * segments. Fill boundaries go straight to the rasterizer with the fill ids of both sides. Stroked
 * edges are chained, in the order they are listed, into point lists kept in a pool of paths;
 * strokes() views the paths of the latest collectStrokes call, and the next call overwrites them.
 * Stroke widths are worked out apart from both, from the line style and the matrix.
 */
#include "swf/render/ShapeGeometry.h"

#include "swf/render/Flatten.h"

#include <algorithm>
#include <cmath>

namespace swf::render {

namespace {

struct DevicePoint {
    double x;
    double y;
};

DevicePoint toDevicePoint(const Matrix& m, Point p) {
    DevicePoint out{};
    m.apply(p.x, p.y, out.x, out.y);
    return out;
}

// Index 0 means no fill on that side and stays 0; with firstFillId 5, index 1 becomes 5 and index
// 3 becomes 7.
std::uint32_t fillId(std::uint32_t index, std::uint32_t firstFillId) {
    return index == 0 ? 0 : index - 1 + firstFillId;
}

} // namespace

void addFillEdges(std::span<const Edge> edges, const Matrix& toDevice, double tolerance,
                  Rasterizer& out, std::uint32_t firstFillId) {
    for (const auto& edge : edges) {
        if (edge.fill0 == 0 && edge.fill1 == 0) {
            continue;
        }
        const std::uint32_t left = fillId(edge.fill0, firstFillId);
        const std::uint32_t right = fillId(edge.fill1, firstFillId);
        const DevicePoint from = toDevicePoint(toDevice, edge.from);
        const DevicePoint to = toDevicePoint(toDevice, edge.to);
        if (!edge.curved) {
            out.addSegment(from.x, from.y, to.x, to.y, left, right);
            continue;
        }
        const DevicePoint control = toDevicePoint(toDevice, edge.control);
        // Each flattened point ends one segment and starts the next, so the pieces join without
        // gaps.
        DevicePoint previous = from;
        flattenQuadratic(from.x, from.y, control.x, control.y, to.x, to.y, tolerance,
                         [&](double x, double y) {
                             out.addSegment(previous.x, previous.y, x, y, left, right);
                             previous = DevicePoint{x, y};
                         });
    }
}

// With a = 0.1, d = 0.05, b = c = 0 and width 40, the mean scale 0.075 gives 3 pixels; noHScale
// alone gives 2, noVScale alone 4.
double StrokeWidthRule::deviceWidth(const LineStyle& line, const Matrix& toDevice) const {
    if (line.width <= 0) {
        return 1.0;
    }
    const double xScale = std::hypot(toDevice.a, toDevice.b);
    const double yScale = std::hypot(toDevice.c, toDevice.d);
    double pixelsPerTwip = (xScale + yScale) * 0.5;
    if (line.noHScale && line.noVScale) {
        pixelsPerTwip = stageScale / kTwipsPerPixel;
    } else if (line.noHScale) {
        pixelsPerTwip = yScale;
    } else if (line.noVScale) {
        pixelsPerTwip = xScale;
    }
    return std::max(1.0, line.width * pixelsPerTwip);
}

// Takes the next pooled path, keeping its points' capacity from earlier calls. Growing the pool
// may move the paths, so a reference from an earlier call must not be used after this one.
StrokePath& ShapeGeometry::startPath(std::uint32_t line) {
    if (count_ == paths_.size()) {
        paths_.emplace_back();
    }
    StrokePath& path = paths_[count_++];
    path.line = line;
    path.closed = false;
    path.points.clear();
    return path;
}

void ShapeGeometry::collectStrokes(std::span<const Edge> edges, std::span<const LineStyle> lines,
                                   const Matrix& toDevice, double tolerance) {
    count_ = 0;
    StrokePath* current = nullptr;
    Point start{};
    Point end{};
    // Ends are compared in the shape's own coordinates, before the matrix can add rounding. The
    // style lookup stays in range because only edges with a valid line start a path.
    auto finish = [&]() {
        if (current != nullptr && current->points.size() > 1 && start == end) {
            const auto& style = lines[current->line - 1];
            current->closed = !style.noClose;
        }
        current = nullptr;
    };
    for (const auto& edge : edges) {
        // An edge without a usable line style cuts the chain: a later edge starts a new path even
        // if it continues where the last stroked one ended.
        if (edge.line == 0 || edge.line > lines.size()) {
            finish();
            continue;
        }
        if (current == nullptr || current->line != edge.line || !(edge.from == end)) {
            finish();
            current = &startPath(edge.line);
            const DevicePoint p = toDevicePoint(toDevice, edge.from);
            current->points.push_back(StrokePoint{p.x, p.y, false});
            start = edge.from;
        }
        const DevicePoint from = toDevicePoint(toDevice, edge.from);
        const DevicePoint to = toDevicePoint(toDevice, edge.to);
        if (edge.curved) {
            const DevicePoint control = toDevicePoint(toDevice, edge.control);
            flattenQuadratic(from.x, from.y, control.x, control.y, to.x, to.y, tolerance,
                             [&](double x, double y) {
                                 current->points.push_back(StrokePoint{x, y, true});
                             });
            current->points.back().smooth = false; // the edge's own end is a corner
        } else {
            current->points.push_back(StrokePoint{to.x, to.y, false});
        }
        end = edge.to;
    }
    finish();
}

} // namespace swf::render
