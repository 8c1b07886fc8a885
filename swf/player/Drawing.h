#pragma once
// What scripts draw on a clip with pen commands (beginFill, lineTo, ...).
// It is kept as shape data, so it is drawn, measured and hit like a shape a
// movie defines. Each fill, and each run of lines drawn outside a fill, is a
// layer of its own: a later layer covers an earlier one.

#include "swf/format/Shape.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace swf {

class Drawing {
  public:
    // Past this many edges (layers count as one each) further pen commands
    // are ignored, so a runaway script cannot use up memory.
    static constexpr std::size_t kMaxEdges = 100'000;

    // Closes the fill in progress and starts a new one at the pen.
    void beginFill(const FillStyle& fill);
    // Closes the fill in progress; what follows is lines only.
    void endFill();
    // The stroke of the edges drawn from now on; nothing: no stroke.
    void setLineStyle(std::optional<LineStyle> line);
    // Paints the current stroke with `fill` (a gradient) instead of its
    // colour from now on; nothing when no stroke is set.
    void setLineFill(const FillStyle& fill);
    void moveTo(Point to);
    void lineTo(Point to);
    void curveTo(Point control, Point to);
    // Forgets everything drawn; the pen goes back to the origin.
    void clear();

    // The layers in drawing order, each with its bounds.
    const std::vector<Shape>& layers() const { return layers_; }
    bool empty() const { return layers_.empty(); }
    Rect bounds() const;     // with half the strokes' widths
    Rect edgeBounds() const; // the outlines only
    std::size_t edgeCount() const { return edgeCount_; }
    // Changes with every pen command, and is never the same for two
    // drawings that differ: whoever keeps a picture of it knows when to
    // draw again.
    std::uint64_t revision() const { return revision_; }

  private:
    void touch();

    enum class OpenLayer { None, Fill, Lines };

    void addEdge(Point control, Point to, bool curved);
    // The layer a new edge goes to; null once the cap is reached.
    Shape* layerForEdge();
    // Keeps the edge that closes the fill's current outline, drawn with
    // the line style, as it is.
    void closeFillOutline();
    void appendEdge(Shape& layer, const Edge& edge);
    void addProvisionalClosing(Shape& layer);
    void dropProvisionalClosing(Shape& layer);
    // One edge is kept in reserve for closing the outline in progress.
    bool atCap() const { return edgeCount_ + layers_.size() + 1 >= kMaxEdges; }

    std::vector<Shape> layers_;
    std::size_t edgeCount_ = 0;
    OpenLayer open_ = OpenLayer::None;
    Point pen_;
    bool newSubpath_ = true;
    std::optional<FillStyle> fill_;
    Point fillStart_;
    bool fillOutlineHasEdges_ = false;
    bool provisionalClosing_ = false; // the open layer ends with the closing edge
    std::optional<LineStyle> line_;
    std::uint32_t lineIndex_ = 0; // of line_ in the open layer; 0: not there yet
    std::uint64_t revision_ = 0;
};

} // namespace swf
