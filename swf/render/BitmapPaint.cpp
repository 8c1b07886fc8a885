#include "swf/render/BitmapPaint.h"

#include "swf/render/PixelMath.h"
#include "swf/render/RowPositions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace swf::render {

namespace {

// Far enough outside any bitmap to clamp safely, small enough for an int.
constexpr double kCoordinateLimit = 1.0e9;
constexpr int kCellLimit = 1'000'000'000;
// Pixels set up together: positions, cells and weights of a run are worked
// out in separate passes the compiler can vectorise.
constexpr int kRun = 128;

// The bitmap cell a coordinate falls in: floor of the clamped coordinate,
// without a call into libm.
inline int cellOf(double v) {
    double clamped = v < -kCoordinateLimit ? -kCoordinateLimit : v;
    clamped = clamped > kCoordinateLimit ? kCoordinateLimit : clamped;
    const int truncated = static_cast<int>(clamped);
    return static_cast<double>(truncated) > clamped ? truncated - 1 : truncated;
}

// How far past the start of `cell` the coordinate lies, in 256ths, at most
// 256 (coordinates clamped at the limit can reach it).
inline std::uint32_t weightPast(double v, int cell) {
    const auto scaled = static_cast<std::int64_t>((v - cell) * 256.0);
    return std::min(static_cast<std::uint32_t>(scaled), 256u);
}

// Cells outside the bitmap repeat it. Neighbouring pixels mostly stay in the
// same copy of the bitmap, so the copy's first cell is remembered and only
// moving into another copy costs a division.
class RepeatAxis {
  public:
    explicit RepeatAxis(int size) : size_(size) {}

    int index(int cell) {
        std::int64_t offset = std::int64_t{cell} - copyStart_;
        if (offset < 0 || offset >= size_) {
            const int within = ((cell % size_) + size_) % size_;
            copyStart_ = std::int64_t{cell} - within;
            offset = within;
        }
        return static_cast<int>(offset);
    }
    // The index of cell + 1, given `index` of `cell`.
    int next(int index, int cell) const {
        if (cell >= kCellLimit) {
            return index; // the coordinate limit holds the next cell back
        }
        return index + 1 == size_ ? 0 : index + 1;
    }

  private:
    int size_;
    std::int64_t copyStart_ = 0;
};

// Cells outside the bitmap take its edge.
class ClampAxis {
  public:
    explicit ClampAxis(int size) : last_(size - 1) {}

    int index(int cell) const { return std::clamp(cell, 0, last_); }
    int next(int, int cell) const { return std::clamp(cell + 1, 0, last_); }

  private:
    int last_;
};

// a + (b - a) * t / 256 for every byte, t in 0..256.
inline Pixel lerpPixel(Pixel a, Pixel b, std::uint32_t t) {
    const std::uint32_t s = 256 - t;
    const std::uint32_t rb =
        (((a & 0x00ff00ffu) * s + (b & 0x00ff00ffu) * t + 0x00800080u) >> 8) & 0x00ff00ffu;
    const std::uint32_t ag =
        (((a >> 8) & 0x00ff00ffu) * s + ((b >> 8) & 0x00ff00ffu) * t + 0x00800080u) & 0xff00ff00u;
    return rb | ag;
}

// Where a run of pixels samples the bitmap along one axis: the texel index
// (`first`) and, for smoothed sampling, its neighbour and how much of it to
// take.
struct AxisRun {
    double position[kRun];
    int first[kRun];
    int second[kRun];
    std::uint32_t weight[kRun];

    double step(double start, double stepSize, int count) {
        return stepPositions(start, stepSize, count, position);
    }

    template <class Axis> void nearest(int count, Axis& axis) {
        for (int i = 0; i < count; ++i) {
            first[i] = cellOf(position[i]);
        }
        for (int i = 0; i < count; ++i) {
            first[i] = axis.index(first[i]);
        }
    }

    template <class Axis> void smoothed(int count, Axis& axis) {
        int* cells = second; // second is filled last, from the cells
        for (int i = 0; i < count; ++i) {
            position[i] -= 0.5; // texel centres sit half a texel in
            cells[i] = cellOf(position[i]);
        }
        // Positions step monotonically, so the ends tell whether any was
        // clamped; unclamped weights are plain fractions.
        const double limit = kCoordinateLimit - 2.0;
        if (std::fabs(position[0]) < limit && std::fabs(position[count - 1]) < limit) {
            for (int i = 0; i < count; ++i) {
                weight[i] =
                    static_cast<std::uint32_t>(static_cast<int>((position[i] - cells[i]) * 256.0));
            }
        } else {
            for (int i = 0; i < count; ++i) {
                weight[i] = weightPast(position[i], cells[i]);
            }
        }
        for (int i = 0; i < count; ++i) {
            const int cell = cells[i];
            first[i] = axis.index(cell);
            second[i] = axis.next(first[i], cell);
        }
    }
};

} // namespace

BitmapPaint::BitmapPaint(const Bitmap& bitmap, const Matrix& deviceToBitmap, bool repeat,
                         bool smoothed, const ColorTransform& transform)
    : bitmap_(bitmap), toBitmap_(deviceToBitmap), repeat_(repeat), smoothed_(smoothed),
      transform_(transform) {
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() < static_cast<std::size_t>(bitmap.width) * bitmap.height) {
        setUniform(0);
        return;
    }
    if (!transform_.isIdentity()) {
        for (std::uint32_t v = 0; v < 256; ++v) {
            opaqueTransformed_[v] = transformPixel(transform_, 0xff000000u | v * 0x010101u);
        }
    }
}

// Positions step along the row by adding the matrix's first column to the
// previous one; that sum's rounding decides the texels, so it is kept as is.
void BitmapPaint::shade(int x, int y, int n, Pixel* out) const {
    const double px = x + 0.5;
    const double py = y + 0.5;
    const double u = toBitmap_.a * px + toBitmap_.c * py + toBitmap_.tx;
    const double v = toBitmap_.b * px + toBitmap_.d * py + toBitmap_.ty;
    if (repeat_) {
        shadeAlong<RepeatAxis>(u, v, n, out);
    } else {
        shadeAlong<ClampAxis>(u, v, n, out);
    }
    if (!transform_.isIdentity()) {
        applyTransform(n, out);
    }
}

// A level row (b == 0) stays on the same bitmap rows throughout.
template <class Axis> void BitmapPaint::shadeAlong(double u, double v, int n, Pixel* out) const {
    const bool level = toBitmap_.b == 0.0;
    if (smoothed_) {
        level ? shadeSmoothed<Axis, true>(u, v, n, out) : shadeSmoothed<Axis, false>(u, v, n, out);
    } else {
        level ? shadeNearest<Axis, true>(u, v, n, out) : shadeNearest<Axis, false>(u, v, n, out);
    }
}

template <class Axis, bool Level>
void BitmapPaint::shadeNearest(double u, double v, int n, Pixel* out) const {
    Axis across(bitmap_.width);
    Axis down(bitmap_.height);
    const Pixel* pixels = bitmap_.pixels.data();
    const auto width = static_cast<std::size_t>(bitmap_.width);
    const Pixel* levelRow = pixels + static_cast<std::size_t>(down.index(cellOf(v))) * width;
    AxisRun columns;
    AxisRun rows;
    for (int done = 0; done < n; done += kRun) {
        const int count = std::min(kRun, n - done);
        u = columns.step(u, toBitmap_.a, count);
        columns.nearest(count, across);
        if constexpr (!Level) {
            v = rows.step(v, toBitmap_.b, count);
            rows.nearest(count, down);
        }
        for (int i = 0; i < count; ++i) {
            const Pixel* row =
                Level ? levelRow : pixels + static_cast<std::size_t>(rows.first[i]) * width;
            out[done + i] = row[columns.first[i]];
        }
    }
}

template <class Axis, bool Level>
void BitmapPaint::shadeSmoothed(double u, double v, int n, Pixel* out) const {
    Axis across(bitmap_.width);
    Axis down(bitmap_.height);
    const Pixel* pixels = bitmap_.pixels.data();
    const auto width = static_cast<std::size_t>(bitmap_.width);
    AxisRun columns;
    AxisRun rows;
    if constexpr (Level) {
        rows.step(v, 0.0, 1);
        rows.smoothed(1, down);
    }
    for (int done = 0; done < n; done += kRun) {
        const int count = std::min(kRun, n - done);
        u = columns.step(u, toBitmap_.a, count);
        columns.smoothed(count, across);
        if constexpr (!Level) {
            v = rows.step(v, toBitmap_.b, count);
            rows.smoothed(count, down);
        }
        for (int i = 0; i < count; ++i) {
            const int r = Level ? 0 : i;
            const Pixel* upper = pixels + static_cast<std::size_t>(rows.first[r]) * width;
            const Pixel* lower = pixels + static_cast<std::size_t>(rows.second[r]) * width;
            const int left = columns.first[i];
            const int right = columns.second[i];
            const std::uint32_t weight = columns.weight[i];
            const Pixel top = lerpPixel(upper[left], upper[right], weight);
            const Pixel bottom = lerpPixel(lower[left], lower[right], weight);
            out[done + i] = lerpPixel(top, bottom, rows.weight[r]);
        }
    }
}

void BitmapPaint::applyTransform(int n, Pixel* out) const {
    for (int i = 0; i < n; ++i) {
        const Pixel p = out[i];
        if (alphaOf(p) == 255) {
            out[i] = (opaqueTransformed_[(p >> 16) & 0xff] & 0xffff0000u) |
                     (opaqueTransformed_[(p >> 8) & 0xff] & 0x0000ff00u) |
                     (opaqueTransformed_[p & 0xff] & 0x000000ffu);
        } else {
            out[i] = transformPixel(transform_, p);
        }
    }
}

} // namespace swf::render
