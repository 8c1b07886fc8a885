#pragma once
// Bitmap fills: a decoded bitmap seen through a matrix.

#include "swf/format/Bitmap.h"
#include "swf/format/Geometry.h"
#include "swf/render/Paint.h"
#include "swf/render/RowPositions.h"

#include <array>

namespace swf::render {

// Samples `bitmap` at the bitmap-space position of each pixel centre. Outside
// the bitmap it either repeats or extends its edge pixels; sampling is
// nearest-pixel or bilinear ("smoothed"). The bitmap must outlive the paint.
class BitmapPaint final : public Paint {
  public:
    // `deviceToBitmap` maps device pixel coordinates to bitmap pixels.
    BitmapPaint(const Bitmap& bitmap, const Matrix& deviceToBitmap, bool repeat, bool smoothed,
                const ColorTransform& transform);

    void shade(int x, int y, int n, Pixel* out) const override;

  private:
    template <class Axis> void shadeAlong(RowLine u, RowLine v, int n, Pixel* out) const;
    template <class Axis, bool Level>
    void shadeNearest(RowLine u, RowLine v, int n, Pixel* out) const;
    template <class Axis, bool Level>
    void shadeSmoothed(RowLine u, RowLine v, int n, Pixel* out) const;
    void applyTransform(int n, Pixel* out) const;
    static bool allTexelsOpaque(const Bitmap& bitmap);

    const Bitmap& bitmap_;
    Matrix toBitmap_;
    bool repeat_;
    bool smoothed_;
    ColorTransform transform_;
    // Entry v: the transformed opaque grey (v, v, v). Channels transform
    // independently, so any opaque pixel is put together from three entries.
    std::array<Pixel, 256> opaqueTransformed_{};
};

} // namespace swf::render
