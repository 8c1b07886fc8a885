#pragma once
// Bitmap fills: a decoded bitmap seen through a matrix.

#include "swf/format/Bitmap.h"
#include "swf/format/Geometry.h"
#include "swf/render/Paint.h"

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
    int wrapX(double v) const;
    int wrapY(double v) const;
    Pixel texel(int x, int y) const;
    Pixel nearest(double u, double v) const;
    Pixel bilinear(double u, double v) const;

    const Bitmap& bitmap_;
    Matrix toBitmap_;
    bool repeat_;
    bool smoothed_;
    ColorTransform transform_;
};

} // namespace swf::render
