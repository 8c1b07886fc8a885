/*
 * Turns pen commands into shape layers made of edges, fills and line styles. An edge command moves
 * the pen, finds or opens the layer for the current fill or stroke, and appends the edge while the
 * layer's boxes grow with it. Inside a fill, an extra edge leads back to the outline's start
 * unless the pen is already there; the next edge replaces it, and beginFill, endFill or moveTo
 * leaves it in place for good. Pen, open layer and line index carry over from one command to the
 * next.
 */
#include "swf/player/Drawing.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace swf {

namespace {

constexpr Rect kNothing{std::numeric_limits<Twips>::max(), std::numeric_limits<Twips>::min(),
                        std::numeric_limits<Twips>::max(), std::numeric_limits<Twips>::min()};

// Zero width or height still counts, so a single point has a box; inverted values such as
// kNothing's do not.
bool hasArea(const Rect& r) {
    return r.xMin <= r.xMax && r.yMin <= r.yMax;
}

Rect united(const Rect& a, const Rect& b) {
    if (!hasArea(a))
        return b;
    if (!hasArea(b))
        return a;
    return Rect{std::min(a.xMin, b.xMin), std::max(a.xMax, b.xMax), std::min(a.yMin, b.yMin),
                std::max(a.yMax, b.yMax)};
}

Rect pointBox(double x, double y) {
    const auto tx = static_cast<Twips>(std::lround(x));
    const auto ty = static_cast<Twips>(std::lround(y));
    return Rect{tx, tx, ty, ty};
}

// Where a quadratic's coordinate turns back, if it does between its ends.
std::optional<double> turningPoint(double from, double control, double to) {
    const double denominator = from - 2 * control + to;
    if (denominator == 0)
        return std::nullopt;
    // The curve's slope is zero here. From 0 with control 100 back to 0, the denominator is -200
    // and t is 0.5, where quadraticAt gives 50, half as far as the control point.
    const double t = (from - control) / denominator;
    if (t <= 0 || t >= 1)
        return std::nullopt;
    return t;
}

double quadraticAt(double from, double control, double to, double t) {
    const double u = 1 - t;
    return u * u * from + 2 * u * t * control + t * t * to;
}

// The box around the edge itself, curves by their extremes rather than
// their control points.
Rect edgeBox(const Edge& edge) {
    Rect box = united(pointBox(edge.from.x, edge.from.y), pointBox(edge.to.x, edge.to.y));
    if (!edge.curved)
        return box;
    for (const auto& t : {turningPoint(edge.from.x, edge.control.x, edge.to.x),
                          turningPoint(edge.from.y, edge.control.y, edge.to.y)}) {
        if (!t)
            continue;
        box = united(box, pointBox(quadraticAt(edge.from.x, edge.control.x, edge.to.x, *t),
                                   quadraticAt(edge.from.y, edge.control.y, edge.to.y, *t)));
    }
    return box;
}

Rect widened(const Rect& r, Twips by) {
    return Rect{r.xMin - by, r.xMax + by, r.yMin - by, r.yMax + by};
}

Shape emptyLayer() {
    Shape layer;
    layer.bounds = layer.edgeBounds = kNothing;
    return layer;
}

} // namespace

// One count for all drawings, so no two states of any drawings share a number.
void Drawing::touch() {
    static std::atomic<std::uint64_t> revisions{0};
    // Counting up before the copy makes 1 the lowest number handed out; 0 stays with a newly built
    // Drawing.
    revision_ = ++revisions;
}

void Drawing::beginFill(const FillStyle& fill) {
    touch();
    // This may put the pen back at the outline's start, so it must run before fillStart_ is taken
    // from the pen.
    closeFillOutline();
    fill_ = fill;
    open_ = OpenLayer::None;
    fillStart_ = pen_;
    fillOutlineHasEdges_ = false;
    newSubpath_ = true;
}

void Drawing::endFill() {
    touch();
    closeFillOutline();
    fill_.reset();
    open_ = OpenLayer::None;
    newSubpath_ = true;
}

void Drawing::setLineStyle(std::optional<LineStyle> line) {
    touch();
    line_ = std::move(line);
    lineIndex_ = 0;
    newSubpath_ = true;
}

void Drawing::setLineFill(const FillStyle& fill) {
    touch();
    if (!line_)
        return;
    line_->fill = fill;
    lineIndex_ = 0;
}

void Drawing::moveTo(Point to) {
    touch();
    // open_ is left alone, so inside a fill the next outline joins the same layer and can cut a
    // hole in it by the even-odd rule.
    closeFillOutline();
    pen_ = to;
    fillStart_ = to;
    newSubpath_ = true;
}

void Drawing::lineTo(Point to) {
    touch();
    addEdge(Point{}, to, false);
}

void Drawing::curveTo(Point control, Point to) {
    touch();
    addEdge(control, to, true);
}

void Drawing::clear() {
    touch();
    *this = Drawing{};
}

Rect Drawing::bounds() const {
    Rect out = kNothing;
    for (const Shape& layer : layers_)
        out = united(out, layer.bounds);
    return out;
}

Rect Drawing::edgeBounds() const {
    Rect out = kNothing;
    for (const Shape& layer : layers_)
        out = united(out, layer.edgeBounds);
    return out;
}

Shape* Drawing::layerForEdge() {
    const OpenLayer wanted = fill_ ? OpenLayer::Fill : OpenLayer::Lines;
    if (open_ == wanted)
        return &layers_.back();
    if (atCap())
        return nullptr;
    layers_.push_back(emptyLayer());
    if (fill_)
        layers_.back().fills.push_back(*fill_);
    open_ = wanted;
    // Line indices count within one layer, so the stroke has to be entered again in the new one.
    lineIndex_ = 0;
    newSubpath_ = true;
    return &layers_.back();
}

void Drawing::addEdge(Point control, Point to, bool curved) {
    const Point from = pen_;
    pen_ = to;
    if (!fill_ && !line_)
        return;
    Shape* layer = layerForEdge();
    // An open layer is returned without a cap check, and opening one may itself reach the cap.
    // Returning before the drop below leaves the outline its closing edge.
    if (!layer || atCap())
        return;
    dropProvisionalClosing(*layer);
    fillOutlineHasEdges_ = fill_.has_value();
    Edge edge;
    edge.from = from;
    edge.control = control;
    edge.to = to;
    edge.curved = curved;
    appendEdge(*layer, edge);
    addProvisionalClosing(*layer);
}

void Drawing::appendEdge(Shape& layer, const Edge& shapeless) {
    Edge edge = shapeless;
    edge.startsSubpath = newSubpath_;
    // The inside of an outline drawn clockwise (y grows down) lies right of
    // it; the even-odd rule fills it whichever way it runs.
    edge.fill1 = fill_ ? 1 : 0;
    Twips halfWidth = 0;
    if (line_) {
        // A style is entered by the first edge that uses it. Indices start at 1: a second style in
        // the same layer gets 2.
        if (lineIndex_ == 0) {
            layer.lines.push_back(*line_);
            lineIndex_ = static_cast<std::uint32_t>(layer.lines.size());
        }
        edge.line = lineIndex_;
        halfWidth = line_->width / 2;
    }
    const Rect box = edgeBox(edge);
    layer.edgeBounds = united(layer.edgeBounds, box);
    layer.bounds = united(layer.bounds, widened(box, halfWidth));
    layer.edges.push_back(edge);
    ++edgeCount_;
    newSubpath_ = false;
}

// An outline the script has not closed yet is shown closed, so the closing
// edge goes in at once and moves along with the pen.
void Drawing::addProvisionalClosing(Shape& layer) {
    if (!fill_ || pen_ == fillStart_)
        return;
    Edge closing;
    closing.from = pen_;
    closing.to = fillStart_;
    appendEdge(layer, closing);
    provisionalClosing_ = true;
}

// The boxes need no shrinking for the outline: the dropped edge ran straight between two points
// already on it.
void Drawing::dropProvisionalClosing(Shape& layer) {
    if (!provisionalClosing_)
        return;
    provisionalClosing_ = false;
    layer.edges.pop_back();
    --edgeCount_;
}

void Drawing::closeFillOutline() {
    // After (0,0), (100,0) and (100,100) in a fill, the pen returns to (0,0), where the closing
    // edge ends.
    if (fillOutlineHasEdges_ && provisionalClosing_)
        pen_ = fillStart_;
    provisionalClosing_ = false;
    fillOutlineHasEdges_ = false;
}

} // namespace swf
