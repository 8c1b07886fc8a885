#pragma once
// The small packed records shared by many tags.

#include "swf/format/Geometry.h"
#include "swf/format/Reader.h"
#include "swf/format/Timeline.h"

#include <vector>

namespace swf {

Rect readRect(Reader& r);
Matrix readMatrix(Reader& r);
// CXFORM (no alpha) and CXFORMWITHALPHA.
ColorTransform readColorTransform(Reader& r, bool withAlpha);
Rgba readRgb(Reader& r);
Rgba readRgba(Reader& r);
Rgba readArgb(Reader& r);
std::vector<Filter> readFilterList(Reader& r);

} // namespace swf
