#pragma once
// 8-bit coverage masks for clipping layers.

#include "swf/render/CoverageSpan.h"
#include "swf/render/Surface.h"

#include <cstdint>
#include <vector>

namespace swf::render {

// How much of each device pixel a clip lets through, 0 (nothing) to 255
// (everything). A mask starts empty; the shapes of a clip layer are added to
// it with MaskWriter, and a nested clip is narrowed with intersect().
class Mask {
  public:
    Mask() = default;
    Mask(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint8_t at(int x, int y) const { return row(y)[x]; }
    const std::uint8_t* row(int y) const {
        return values_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    std::uint8_t* row(int y) {
        return values_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }

    // Back to empty, optionally at a new size; keeps the memory. Only `area`
    // matters from now on: the mask is for drawing that changes no more of
    // its target, and it is neither cleared nor worked on elsewhere.
    void reset(int width, int height, const PictureRect& area = kAllOfIt);
    // The part that matters, within the mask's bounds.
    const PictureRect& area() const { return area_; }
    // Keeps only what `outer` lets through as well (multiplies the two).
    void intersect(const Mask& outer);

  private:
    int width_ = 0;
    int height_ = 0;
    PictureRect area_;
    std::vector<std::uint8_t> values_;
};

// Adds coverage to a mask: the union of everything swept into it, each new
// shape covering the uncovered rest of a pixel in proportion.
class MaskWriter final : public CoverageSink {
  public:
    explicit MaskWriter(Mask& mask) : mask_(mask) {}
    void row(int y, std::span<const CoverageSpan> spans) override;

  private:
    Mask& mask_;
};

} // namespace swf::render
