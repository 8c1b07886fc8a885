#pragma once
// A bitmap shown as a shape: a box of its size in twips filled with it.
// Placed bitmaps, bitmaps scripts attach and BitmapData.draw use it.

#include "swf/format/Bitmap.h"
#include "swf/format/Shape.h"

#include <memory>

namespace swf {

// The box over a bitmap a script holds; the fill reads its pixels as they
// are when drawn. `repeat` off: edge pixels extend (never seen in the box).
Shape liveBitmapBox(std::shared_ptr<const Bitmap> bitmap, bool smoothed);

// The box over a bitmap of the dictionary.
Shape dictionaryBitmapBox(CharacterId id, int width, int height);

} // namespace swf
