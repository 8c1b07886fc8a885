/*
 * Builds closed rectangular outlines as edge lists and wraps them into filled shapes.
 */
#include "swf/player/BoxShape.h"

namespace swf {

void addBoxEdges(Shape& shape, const Rect& box, std::uint32_t fill1, std::uint32_t line) {
    // The first corner is repeated at the end, so edge i runs from corner i to i + 1 and edge 3
    // closes the loop.
    const Point corners[] = {{box.xMin, box.yMin},
                             {box.xMax, box.yMin},
                             {box.xMax, box.yMax},
                             {box.xMin, box.yMax},
                             {box.xMin, box.yMin}};
    for (int i = 0; i < 4; ++i) {
        Edge edge;
        edge.from = corners[i];
        edge.to = corners[i + 1];
        edge.startsSubpath = i == 0;
        edge.fill1 = fill1;
        edge.line = line;
        shape.edges.push_back(edge);
    }
}

Shape filledBox(const Rect& box, const FillStyle& fill) {
    Shape shape;
    shape.bounds = shape.edgeBounds = box;
    shape.fills.push_back(fill);
    // Fill numbers count from 1, so 1 means the style just pushed.
    addBoxEdges(shape, box, 1, 0);
    return shape;
}

Shape filledBox(const Rect& box, Rgba color) {
    FillStyle fill;
    fill.color = color;
    return filledBox(box, fill);
}

} // namespace swf
