#pragma once
// Encodes fill and line styles and shape records.

#include "swf/format/MorphShape.h"
#include "swf/format/Shape.h"
#include "swf/writer/BitWriter.h"

namespace swf {

// Shape tag version a shape needs at least: 4 for LineStyle2 features or
// focal gradients, 3 for any alpha below 255, else 1.
int minimumShapeVersion(const Shape& shape);

void writeFillStyle(BitWriter& w, const FillStyle& f, int shapeVersion);
void writeLineStyle(BitWriter& w, const LineStyle& l, int shapeVersion);

// SHAPEWITHSTYLE: the shape's tables then its edges. Every index of the
// edges refers to these tables, so no StyleChange carries new styles.
void writeShapeWithStyle(BitWriter& w, const Shape& shape, int shapeVersion);

// SHAPE: edges only, with their style indices written as given (glyphs).
void writeShapeRecords(BitWriter& w, const std::vector<Edge>& edges, bool withStyles);

// The body of DefineMorphShape (1) or DefineMorphShape2 (2) after the id.
void writeMorphShapeBody(BitWriter& w, const MorphShape& morph, int morphVersion);

} // namespace swf
