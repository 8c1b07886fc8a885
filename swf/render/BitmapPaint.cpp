#include "swf/render/BitmapPaint.h"

#include "swf/render/PixelMath.h"
#include "swf/render/RowPositions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace swf::render {

namespace {

// Far enough outside any bitmap to clamp safely, small enough for an int.
constexpr double kCoordinateLimit = 1.0e9;
constexpr int kCellLimit = 1'000'000'000;
// Pixels set up together: positions, cells and weights of a run are worked
// out in separate passes the compiler can vectorise.
constexpr int kRun = 128;

// The bitmap cell a coordinate falls in: floor of the clamped coordinate,
// without a call into libm. A NaN, which no invertible matrix gives, lands
// on the lower limit.
inline int cellOf(double v) {
    double clamped = v > -kCoordinateLimit ? v : -kCoordinateLimit;
    clamped = clamped < kCoordinateLimit ? clamped : kCoordinateLimit;
    const int truncated = static_cast<int>(clamped);
    return static_cast<double>(truncated) > clamped ? truncated - 1 : truncated;
}

// How far past the start of `cell` the coordinate lies, in 256ths, at most
// 256 (coordinates clamped at the limit can reach it).
inline std::uint32_t weightPast(double v, int cell) {
    const auto scaled = static_cast<std::int64_t>((v - cell) * 256.0);
    return std::min(static_cast<std::uint32_t>(scaled), 256u);
}

// Cells outside the bitmap repeat it. The cells of a run step one way, so
// its ends tell which copies of the bitmap it crosses; across a few copies,
// taking the size away again and again is cheaper than dividing per cell.
class RepeatAxis {
  public:
    explicit RepeatAxis(int size) : size_(size) {}

    void indices(const int* cells, int count, int* out) const {
        const int low = std::min(cells[0], cells[count - 1]);
        const int high = std::max(cells[0], cells[count - 1]);
        const int copyStart = low - within(low);
        const std::int64_t copies = (std::int64_t{high} - copyStart) / size_;
        if (copies > kFewCopies) {
            for (int i = 0; i < count; ++i) {
                out[i] = within(cells[i]);
            }
            return;
        }
        for (int i = 0; i < count; ++i) {
            out[i] = cells[i] - copyStart;
        }
        for (std::int64_t copy = 0; copy < copies; ++copy) {
            for (int i = 0; i < count; ++i) {
                out[i] -= out[i] >= size_ ? size_ : 0;
            }
        }
    }
    // Indices of the cells after those with indices `first`.
    void nextIndices(const int* first, const int*, int count, int* out) const {
        for (int i = 0; i < count; ++i) {
            out[i] = first[i] + 1 == size_ ? 0 : first[i] + 1;
        }
    }
    // The index of cell + 1, given `index` of `cell`, also at the coordinate
    // limit, which holds the next cell back.
    int next(int index, int cell) const {
        if (cell >= kCellLimit) {
            return index;
        }
        return index + 1 == size_ ? 0 : index + 1;
    }

  private:
    static constexpr int kFewCopies = 8;

    int within(int cell) const { return ((cell % size_) + size_) % size_; }

    int size_;
};

// Cells outside the bitmap take its edge.
class ClampAxis {
  public:
    explicit ClampAxis(int size) : last_(size - 1) {}

    void indices(const int* cells, int count, int* out) const {
        for (int i = 0; i < count; ++i) {
            out[i] = std::clamp(cells[i], 0, last_);
        }
    }
    void nextIndices(const int*, const int* cells, int count, int* out) const {
        for (int i = 0; i < count; ++i) {
            out[i] = std::clamp(cells[i] + 1, 0, last_);
        }
    }
    int next(int, int cell) const { return std::clamp(cell + 1, 0, last_); }

  private:
    int last_;
};

// Smoothed sampling mixes pixels as pairs of 16-bit halves of two channels
// each: (a * (256 - t) + b * t + 128) / 256 for both bytes of a half, t in
// 0..256. No product or sum leaves 16 bits, so the compiler mixes eight
// halves at once. Which channels share a half does not matter.
using Half = std::uint16_t;

inline Half lerpHalf(Half a, Half b, Half t) {
    const Half s = 256 - t;
    const auto low =
        static_cast<Half>(static_cast<Half>((a & 0xff) * s + (b & 0xff) * t + 0x80) >> 8);
    const auto high =
        static_cast<Half>(static_cast<Half>((a >> 8) * s + (b >> 8) * t + 0x80) & 0xff00);
    return low | high;
}

inline void storeHalves(Half* halves, int i, Pixel p) {
    std::memcpy(halves + 2 * i, &p, sizeof p);
}

inline void storeWeight(Half* weights, int i, std::uint32_t weight) {
    weights[2 * i] = weights[2 * i + 1] = static_cast<Half>(weight);
}

// Where a run of pixels samples the bitmap along one axis: the texel index
// (`first`) and, for smoothed sampling, its neighbour and how much of it to
// take.
struct AxisRun {
    double position[kRun];
    int cell[kRun];
    int first[kRun];
    int second[kRun];
    std::uint32_t weight[kRun];

    template <class Axis> void nearest(int count, const Axis& axis) {
        for (int i = 0; i < count; ++i) {
            cell[i] = cellOf(position[i]);
        }
        axis.indices(cell, count, first);
    }

    template <class Axis> void smoothed(int count, const Axis& axis) {
        for (int i = 0; i < count; ++i) {
            position[i] -= 0.5; // texel centres sit half a texel in
            cell[i] = cellOf(position[i]);
        }
        axis.indices(cell, count, first);
        // Positions step one way, so the ends tell whether any was clamped;
        // away from the limit weights are plain fractions.
        const double limit = kCoordinateLimit - 2.0;
        if (std::fabs(position[0]) < limit && std::fabs(position[count - 1]) < limit) {
            for (int i = 0; i < count; ++i) {
                weight[i] =
                    static_cast<std::uint32_t>(static_cast<int>((position[i] - cell[i]) * 256.0));
            }
            axis.nextIndices(first, cell, count, second);
            return;
        }
        for (int i = 0; i < count; ++i) {
            weight[i] = weightPast(position[i], cell[i]);
            second[i] = axis.next(first[i], cell[i]);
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
    const bool keepsOpaque = transform_.isIdentity() || alphaOf(opaqueTransformed_[0]) == 255;
    if (keepsOpaque && allTexelsOpaque(bitmap)) {
        setOpaque(); // mixing opaque texels gives opaque pixels
    }
}

// Whether every texel is opaque. Decoders leave hasAlpha false for some
// images with transparent texels, so the texels themselves are looked at;
// large bitmaps cost too much to look at for every paint and are taken as
// translucent.
bool BitmapPaint::allTexelsOpaque(const Bitmap& bitmap) {
    constexpr std::size_t kMostTexelsLookedAt = std::size_t{1} << 16;
    const std::size_t count = static_cast<std::size_t>(bitmap.width) * bitmap.height;
    if (bitmap.hasAlpha || count > kMostTexelsLookedAt) {
        return false;
    }
    Pixel all = 0xffffffffu;
    for (std::size_t i = 0; i < count; ++i) {
        all &= bitmap.pixels[i];
    }
    return alphaOf(all) == 255;
}

void BitmapPaint::shade(int x, int y, int n, Pixel* out) const {
    const auto [u, v] = rowLinesOf(toBitmap_, x, y);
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
template <class Axis> void BitmapPaint::shadeAlong(RowLine u, RowLine v, int n, Pixel* out) const {
    const bool level = toBitmap_.b == 0.0;
    if (smoothed_) {
        level ? shadeSmoothed<Axis, true>(u, v, n, out) : shadeSmoothed<Axis, false>(u, v, n, out);
    } else {
        level ? shadeNearest<Axis, true>(u, v, n, out) : shadeNearest<Axis, false>(u, v, n, out);
    }
}

template <class Axis, bool Level>
void BitmapPaint::shadeNearest(RowLine u, RowLine v, int n, Pixel* out) const {
    const Axis across(bitmap_.width);
    const Axis down(bitmap_.height);
    const Pixel* pixels = bitmap_.pixels.data();
    const auto width = static_cast<std::size_t>(bitmap_.width);
    AxisRun columns;
    AxisRun rows;
    if constexpr (Level) {
        rows.position[0] = v.at(v.next);
        rows.nearest(1, down);
    }
    for (int done = 0; done < n; done += kRun) {
        const int count = std::min(kRun, n - done);
        if constexpr (Level) {
            rowPositions(u, count, columns.position);
        } else {
            rowPositions(u, v, count, columns.position, rows.position);
            rows.nearest(count, down);
        }
        columns.nearest(count, across);
        for (int i = 0; i < count; ++i) {
            const Pixel* row = pixels + static_cast<std::size_t>(rows.first[Level ? 0 : i]) * width;
            out[done + i] = row[columns.first[i]];
        }
    }
}

// Texels are gathered first, then mixed in a pass that vectorises.
template <class Axis, bool Level>
void BitmapPaint::shadeSmoothed(RowLine u, RowLine v, int n, Pixel* out) const {
    const Axis across(bitmap_.width);
    const Axis down(bitmap_.height);
    const Pixel* pixels = bitmap_.pixels.data();
    const auto width = static_cast<std::size_t>(bitmap_.width);
    AxisRun columns;
    AxisRun rows;
    Half acrossWeights[2 * kRun];
    Half downWeights[2 * kRun];
    if constexpr (Level) {
        rows.position[0] = v.at(v.next);
        rows.smoothed(1, down);
        std::fill_n(downWeights, 2 * kRun, static_cast<Half>(rows.weight[0]));
    }
    Half topLeft[2 * kRun];
    Half topRight[2 * kRun];
    Half bottomLeft[2 * kRun];
    Half bottomRight[2 * kRun];
    Half mixed[2 * kRun];
    for (int done = 0; done < n; done += kRun) {
        const int count = std::min(kRun, n - done);
        if constexpr (Level) {
            rowPositions(u, count, columns.position);
        } else {
            rowPositions(u, v, count, columns.position, rows.position);
            rows.smoothed(count, down);
        }
        columns.smoothed(count, across);
        for (int i = 0; i < count; ++i) {
            const int r = Level ? 0 : i;
            const Pixel* upper = pixels + static_cast<std::size_t>(rows.first[r]) * width;
            const Pixel* lower = pixels + static_cast<std::size_t>(rows.second[r]) * width;
            storeHalves(topLeft, i, upper[columns.first[i]]);
            storeHalves(topRight, i, upper[columns.second[i]]);
            storeHalves(bottomLeft, i, lower[columns.first[i]]);
            storeHalves(bottomRight, i, lower[columns.second[i]]);
            storeWeight(acrossWeights, i, columns.weight[i]);
            if constexpr (!Level) {
                storeWeight(downWeights, i, rows.weight[i]);
            }
        }
        for (int h = 0; h < 2 * count; ++h) {
            const Half top = lerpHalf(topLeft[h], topRight[h], acrossWeights[h]);
            const Half bottom = lerpHalf(bottomLeft[h], bottomRight[h], acrossWeights[h]);
            mixed[h] = lerpHalf(top, bottom, downWeights[h]);
        }
        std::memcpy(out + done, mixed, static_cast<std::size_t>(count) * sizeof(Pixel));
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
