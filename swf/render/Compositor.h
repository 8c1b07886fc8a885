#pragma once
// Paints coverage spans into a surface: source-over, one pass per pixel.

#include "swf/render/CoverageSpan.h"
#include "swf/render/Mask.h"
#include "swf/render/Paint.h"
#include "swf/render/Surface.h"

#include <span>
#include <vector>

namespace swf::render {

// Turns each group of spans into one premultiplied source colour per pixel,
// the fills' colours weighted by their covers, and composites that over the
// target once. Fills meeting inside a pixel therefore add up to the covered
// part of the pixel: no seams where they touch. Whole-pixel spans of a single
// fill skip the weighting.
class Compositor final : public CoverageSink {
  public:
    // `paints[fill]` paints fill id `fill`; ids without a paint (out of range
    // or null) draw nothing. With a mask, everything drawn is multiplied by
    // the mask's coverage. The target, paints and mask must outlive the
    // sweeps that follow.
    void begin(Surface& target, std::span<const Paint* const> paints, const Mask* mask = nullptr);

    void row(int y, std::span<const CoverageSpan> spans) override;

  private:
    const Paint* paintFor(std::uint32_t fill) const;
    void paintWhole(const Paint& paint, int x, int y, int n, Pixel* dst);
    void paintMixed(std::span<const CoverageSpan> group, int x, int y, int n, Pixel* dst);
    void accumulate(const Paint& paint, int cover, int x, int y, int n);
    void blendConstant(Pixel src, int x, int y, int n, Pixel* dst);
    void applyMask(int x, int y, int n, Pixel* pixels) const;
    std::span<const std::uint8_t> maskRow(int x, int y, int n) const;

    Surface* target_ = nullptr;
    std::span<const Paint* const> paints_;
    const Mask* mask_ = nullptr;
    std::vector<Pixel> shaded_;
    // Weighted colour sums per pixel, two 16-bit lanes each: red and blue in
    // one word, alpha and green in the other.
    std::vector<std::uint32_t> sumRedBlue_;
    std::vector<std::uint32_t> sumAlphaGreen_;
};

} // namespace swf::render
