#include "swf/render/BitmapPaint.h"

#include "swf/render/PixelMath.h"

#include <algorithm>
#include <cmath>

namespace swf::render {

namespace {

// Far enough outside any bitmap to clamp safely, small enough for an int.
constexpr double kCoordinateLimit = 1.0e9;

int wrapIndex(double v, int size, bool repeat) {
    double cell = std::floor(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
    if (repeat) {
        cell -= size * std::floor(cell / size);
        const int i = static_cast<int>(cell);
        return i >= size ? 0 : i;
    }
    return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(size - 1)));
}

// a + (b - a) * t / 256 for every byte, t in 0..256.
Pixel lerpPixel(Pixel a, Pixel b, std::uint32_t t) {
    const std::uint32_t s = 256 - t;
    const std::uint32_t rb =
        (((a & 0x00ff00ffu) * s + (b & 0x00ff00ffu) * t + 0x00800080u) >> 8) & 0x00ff00ffu;
    const std::uint32_t ag =
        (((a >> 8) & 0x00ff00ffu) * s + ((b >> 8) & 0x00ff00ffu) * t + 0x00800080u) & 0xff00ff00u;
    return rb | ag;
}

} // namespace

BitmapPaint::BitmapPaint(const Bitmap& bitmap, const Matrix& deviceToBitmap, bool repeat,
                         bool smoothed, const ColorTransform& transform)
    : bitmap_(bitmap), toBitmap_(deviceToBitmap), repeat_(repeat), smoothed_(smoothed),
      transform_(transform) {
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() < static_cast<std::size_t>(bitmap.width) * bitmap.height) {
        setUniform(0);
    }
}

int BitmapPaint::wrapX(double v) const {
    return wrapIndex(v, bitmap_.width, repeat_);
}
int BitmapPaint::wrapY(double v) const {
    return wrapIndex(v, bitmap_.height, repeat_);
}
Pixel BitmapPaint::texel(int x, int y) const {
    return bitmap_.at(x, y);
}

Pixel BitmapPaint::nearest(double u, double v) const {
    return texel(wrapX(u), wrapY(v));
}

Pixel BitmapPaint::bilinear(double u, double v) const {
    const double left = std::floor(std::clamp(u - 0.5, -kCoordinateLimit, kCoordinateLimit));
    const double top = std::floor(std::clamp(v - 0.5, -kCoordinateLimit, kCoordinateLimit));
    const auto fx = static_cast<std::uint32_t>((u - 0.5 - left) * 256.0);
    const auto fy = static_cast<std::uint32_t>((v - 0.5 - top) * 256.0);
    const int x0 = wrapX(left);
    const int x1 = wrapX(left + 1.0);
    const int y0 = wrapY(top);
    const int y1 = wrapY(top + 1.0);
    const Pixel upper = lerpPixel(texel(x0, y0), texel(x1, y0), std::min(fx, 256u));
    const Pixel lower = lerpPixel(texel(x0, y1), texel(x1, y1), std::min(fx, 256u));
    return lerpPixel(upper, lower, std::min(fy, 256u));
}

void BitmapPaint::shade(int x, int y, int n, Pixel* out) const {
    const double px = x + 0.5;
    const double py = y + 0.5;
    double u = toBitmap_.a * px + toBitmap_.c * py + toBitmap_.tx;
    double v = toBitmap_.b * px + toBitmap_.d * py + toBitmap_.ty;
    for (int i = 0; i < n; ++i) {
        out[i] = smoothed_ ? bilinear(u, v) : nearest(u, v);
        u += toBitmap_.a;
        v += toBitmap_.b;
    }
    if (!transform_.isIdentity()) {
        for (int i = 0; i < n; ++i) {
            out[i] = transformPixel(transform_, out[i]);
        }
    }
}

} // namespace swf::render
