#pragma once
// Writes the small packed records: rectangles, matrices, colour transforms.

#include "swf/format/Geometry.h"
#include "swf/writer/BitWriter.h"

namespace swf {

void writeRect(BitWriter& w, const Rect& rect);
void writeMatrix(BitWriter& w, const Matrix& m);
void writeColorTransform(BitWriter& w, const ColorTransform& t, bool withAlpha);
void writeRgb(BitWriter& w, Rgba c);
void writeRgba(BitWriter& w, Rgba c);

} // namespace swf
