#pragma once
// The paints of one draw call, indexed by fill id.

#include "swf/format/Bitmap.h"
#include "swf/format/Geometry.h"
#include "swf/format/Shape.h"
#include "swf/render/Paint.h"
#include "swf/render/RampCache.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace swf::render {

using BitmapLookup = std::function<const Bitmap*(CharacterId)>;

// Builds a paint for each fill style (or stroke colour) of a character, in
// order: the first one added is fill id 1. Fills that cannot be shown (an
// unknown bitmap) get no paint and draw nothing.
class PaintSet {
  public:
    void clear();

    // `toDevice` maps the character's twips to device pixels; smoothing off
    // forces nearest-pixel bitmap sampling.
    void addFill(const FillStyle& fill, const Matrix& toDevice, const ColorTransform& color,
                 const BitmapLookup& bitmaps, bool smoothing);
    void addColor(Rgba rgba, const ColorTransform& color);

    std::span<const Paint* const> table() const { return table_; }

  private:
    void add(std::unique_ptr<Paint> paint);

    std::vector<std::unique_ptr<Paint>> owned_;
    std::vector<const Paint*> table_{nullptr}; // fill id 0 paints nothing
    RampCache ramps_;
};

} // namespace swf::render
