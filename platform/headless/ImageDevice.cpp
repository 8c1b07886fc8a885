/*
 * Draws into a plain pixel array so that painting can be checked without a screen. Every pixel
 * goes through Plot, which overwrites, or Blend, which composites, and both test the clip
 * rectangle first. The clip is kept within the image, and that is what keeps their array indexing
 * in range. Text is drawn as solid blocks whose size comes from the font height alone.
 */
#include "platform/headless/ImageDevice.h"

#include <algorithm>
#include <cstdlib>

namespace glimmer::headless {

Image::Image(int w, int h, std::uint32_t argb)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(width) * height, argb) {}

TRect Image::BoundsOf(std::uint32_t argb) const {
    // Starts inside out, so the first matching pixel sets all four edges. Right and bottom are
    // exclusive: a single match at (3, 2) gives 3, 2, 4, 3. Without a match Right stays 0 and an
    // empty rectangle is returned.
    TRect bounds{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (At(x, y) == argb) {
                bounds =
                    Rect(std::min<LONG>(bounds.Left, x), std::min<LONG>(bounds.Top, y),
                         std::max<LONG>(bounds.Right, x + 1), std::max<LONG>(bounds.Bottom, y + 1));
            }
        }
    }
    return bounds.Right > bounds.Left ? bounds : TRect{};
}

// The width is half the height, rounded up: a 13-pixel font has 7 by 13 cells. Heights below 1
// count as 1, so a cell is never empty.
TSize GlyphCell(const TFont& font) {
    const int height = std::max(font.PixelHeight(), 1);
    return TSize{(height + 1) / 2, height};
}

ImageDevice::ImageDevice(Image& image)
    : image_(image), clip_(Rect(0, 0, image.width, image.height)) {}

// Replaces the previous clip rather than intersecting with it.
void ImageDevice::SetClip(const TRect& rect) {
    clip_ =
        Rect(std::max<LONG>(rect.Left, 0), std::max<LONG>(rect.Top, 0),
             std::min<LONG>(rect.Right, image_.width), std::min<LONG>(rect.Bottom, image_.height));
}

void ImageDevice::Plot(int x, int y, std::uint32_t argb) {
    if (clip_.Contains(TPoint{x, y})) {
        image_.pixels[static_cast<std::size_t>(y) * image_.width + x] = argb;
    }
}

void ImageDevice::Blend(int x, int y, std::uint32_t source) {
    if (!clip_.Contains(TPoint{x, y})) {
        return;
    }
    std::uint32_t& target = image_.pixels[static_cast<std::size_t>(y) * image_.width + x];
    // The source colour must already be multiplied by its alpha, as it is added unscaled. The 127
    // rounds the division to nearest. For example, 0x80800000 over 0xFF0000FF has an inverse of
    // 127 and gives 0xFF80007F.
    const std::uint32_t inverse = 255 - (source >> 24);
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = (source >> shift) & 0xFF;
        const std::uint32_t d = (target >> shift) & 0xFF;
        result |= std::min<std::uint32_t>(s + (d * inverse + 127) / 255, 255) << shift;
    }
    target = result;
}

void ImageDevice::FillRect(const TRect& rect, std::uint32_t argb) {
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        for (int x = rect.Left; x < rect.Right; ++x) {
            Plot(x, y, argb);
        }
    }
}

void ImageDevice::DrawLine(TPoint from, TPoint to, std::uint32_t argb) {
    ForEachLinePixel(from, to, [&](LONG x, LONG y) { Plot(x, y, argb); });
}

void ImageDevice::DrawImage(const TRect& dest, const PixelsView& source) {
    if (source.empty() || dest.Width() <= 0 || dest.Height() <= 0) {
        return;
    }
    for (int y = dest.Top; y < dest.Bottom; ++y) {
        // Picks the nearest source row at or before the scaled position; columns work alike. Two
        // source columns stretched over five give 0, 0, 0, 1, 1. The product is widened so large
        // sizes don't overflow an int.
        const int sourceY =
            static_cast<int>(static_cast<long long>(y - dest.Top) * source.height / dest.Height());
        for (int x = dest.Left; x < dest.Right; ++x) {
            const int sourceX = static_cast<int>(static_cast<long long>(x - dest.Left) *
                                                 source.width / dest.Width());
            Blend(x, y, source.pixels[static_cast<std::size_t>(sourceY) * source.stride + sourceX]);
        }
    }
}

void ImageDevice::DrawText(TPoint origin, std::string_view text, const TFont& font,
                           std::uint32_t argb) {
    const TSize cell = GlyphCell(font);
    // Leaves a one-pixel gap between blocks, except in one-pixel cells, which would otherwise
    // vanish.
    const int inkWidth = std::max<int>(cell.cx - 1, 1);
    int x = origin.x;
    // Advances per byte, so a multi-byte UTF-8 character takes several cells, just as TextExtent
    // measures it. Spaces advance without ink.
    for (char c : text) {
        if (c != ' ') {
            FillRect(Rect(x, origin.y, x + inkWidth, origin.y + cell.cy), argb);
        }
        x += cell.cx;
    }
}

TSize ImageDevice::TextExtent(std::string_view text, const TFont& font) const {
    const TSize cell = GlyphCell(font);
    return TSize{cell.cx * static_cast<LONG>(text.size()), cell.cy};
}

} // namespace glimmer::headless
