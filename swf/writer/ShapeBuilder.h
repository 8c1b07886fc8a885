#pragma once
// Builds a Shape from pen commands, the way drawing code thinks about paths.

#include "swf/format/Shape.h"

#include <cstdint>

namespace swf {

class ShapeBuilder {
  public:
    // Adds a style to the shape's tables; returns its index for the setters.
    std::uint32_t addFill(const FillStyle& fill);
    std::uint32_t addLine(const LineStyle& line);

    // Style of the edges drawn from now on (0 = none).
    ShapeBuilder& fill0(std::uint32_t index);
    ShapeBuilder& fill1(std::uint32_t index);
    ShapeBuilder& line(std::uint32_t index);

    ShapeBuilder& moveTo(Twips x, Twips y);
    ShapeBuilder& lineTo(Twips x, Twips y);
    ShapeBuilder& curveTo(Twips controlX, Twips controlY, Twips x, Twips y);
    // A closed clockwise rectangle (fill1 is the inside when y grows down).
    ShapeBuilder& rectangle(const Rect& r);

    // The shape with bounds taken from its points, widened by half the widest
    // stroke.
    Shape build() const;

  private:
    Shape shape_;
    Point pen_;
    bool newSubpath_ = true;
    std::uint32_t fill0_ = 0, fill1_ = 0, line_ = 0;
};

// A rectangle shape of one solid colour.
Shape solidRectangle(const Rect& r, Rgba color);

} // namespace swf
