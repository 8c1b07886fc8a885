#pragma once

// A canvas device over a plain 0xAARRGGBB image, with a built-in fixed-metric font:
// every character takes a cell as high as the font's pixel height and half as wide
// (rounded up); a character other than a blank is drawn as a block filling its cell
// except the cell's last column, so tests can see where text lands.

#include "platform/Backend.h"

#include <cstdint>
#include <vector>

namespace glimmer::headless {

struct Image {
    Image() = default;
    Image(int w, int h, std::uint32_t argb);

    std::uint32_t At(int x, int y) const {
        return pixels.at(static_cast<std::size_t>(y) * width + x);
    }
    // Smallest rectangle holding pixels of `argb`; empty when there are none.
    TRect BoundsOf(std::uint32_t argb) const;

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Cell size of the built-in font.
TSize GlyphCell(const TFont& font);

class ImageDevice : public CanvasDevice {
  public:
    explicit ImageDevice(Image& image);

    TSize Size() const override { return TSize{image_.width, image_.height}; }
    void FillRect(const TRect& rect, std::uint32_t argb) override;
    void DrawLine(TPoint from, TPoint to, std::uint32_t argb) override;
    void DrawImage(const TRect& dest, const PixelsView& source) override;
    void DrawText(TPoint origin, std::string_view text, const TFont& font,
                  std::uint32_t argb) override;
    TSize TextExtent(std::string_view text, const TFont& font) const override;
    void SetClip(const TRect& rect) override;

  private:
    void Plot(int x, int y, std::uint32_t argb);
    void Blend(int x, int y, std::uint32_t premultiplied);

    Image& image_;
    TRect clip_;
};

} // namespace glimmer::headless
