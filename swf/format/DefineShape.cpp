/*
 * Reads a shape's bounds, style tables and edge records in stored order, with the version passed
 * on to the style readers as their format.
 */
#include "swf/format/Records.h"
#include "swf/format/ShapeRecords.h"
#include "swf/format/TagReaders.h"

namespace swf {

Shape readDefineShape(Reader& r, int shapeVersion) {
    Shape shape;
    shape.bounds = readRect(r);
    shape.edgeBounds = shape.bounds;
    if (shapeVersion >= 4) {
        shape.edgeBounds = readRect(r);
        // Five unused bits; with the three flags they make up one byte.
        r.ub(5);
        shape.nonZeroWinding = r.flag();
        shape.usesNonScalingStrokes = r.flag();
        shape.usesScalingStrokes = r.flag();
    }
    const StyleFormat format{shapeVersion};
    shape.fills = readFillStyleArray(r, format);
    shape.lines = readLineStyleArray(r, format);
    r.align();
    const unsigned fillBits = r.ub(4);
    const unsigned lineBits = r.ub(4);
    readShapeRecords(r, format, fillBits, lineBits, shape, false);
    return shape;
}

} // namespace swf
