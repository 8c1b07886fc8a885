// The paints shade whole rows with per-row set-up, integer stepping and
// incremental wrapping. These tests hold them to plain per-pixel formulas over
// random matrices, sizes, spreads and colour transforms: every pixel must be
// the same.

#include "swf/render/BitmapPaint.h"
#include "swf/render/Compositor.h"
#include "swf/render/GradientPaint.h"
#include "swf/render/PixelMath.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <vector>

namespace swf::render {
namespace {

// ---- Per-pixel formulas ---------------------------------------------------

constexpr double kCoordinateLimit = 1.0e9;
// Gradient space runs from -16384 to 16384 on each axis, so a linear gradient has ratio 0 at gx =
// -16384, 0.5 at 0 and 1 at 16384.
constexpr double kHalfSide = 16384.0;

// Turns a coordinate into a texel index in 0..size-1. The clamp to the coordinate limit comes
// before the cast because converting a double that does not fit an int is undefined. For size 5
// and v = -0.5 the cell is -1: repeating gives -1 + 5 = 4, otherwise it sticks to the edge at 0.
int wrapIndex(double v, int size, bool repeat) {
    double cell = std::floor(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
    if (repeat) {
        cell -= size * std::floor(cell / size);
        const int i = static_cast<int>(cell);
        return i >= size ? 0 : i;
    }
    return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(size - 1)));
}

// t is the weight of b in 256ths, and the added 128 rounds to nearest: a = 0, b = 255, t = 128
// gives (32640 + 128) >> 8 = 128.
std::uint32_t lerpChannel(std::uint32_t a, std::uint32_t b, std::uint32_t t) {
    return (a * (256 - t) + b * t + 128) >> 8;
}

// Each byte is blended on its own. A result never exceeds 255, as (255 * 256 + 128) >> 8 is still
// 255, so nothing spills into the next channel.
Pixel lerpPixel(Pixel a, Pixel b, std::uint32_t t) {
    Pixel out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        out |= lerpChannel((a >> shift) & 0xff, (b >> shift) & 0xff, t) << shift;
    }
    return out;
}

// One random trial for BitmapPaint, with the fields in the order its constructor takes them.
// toBitmap maps device pixels to texels, the opposite direction to a drawing matrix.
struct BitmapCase {
    Bitmap bitmap;
    Matrix toBitmap;
    bool repeat = false;
    bool smoothed = false;
    ColorTransform transform;
};

// Without smoothing this takes the texel that contains (u, v). With it, the four texels whose
// centres surround the point are blended, first along x and then along y. Both stages round, so a
// paint that blended in the other order could differ by one.
Pixel sampleBitmap(const BitmapCase& c, double u, double v) {
    const Bitmap& b = c.bitmap;
    if (!c.smoothed) {
        return b.at(wrapIndex(u, b.width, c.repeat), wrapIndex(v, b.height, c.repeat));
    }
    // Texel i has its centre at i + 0.5, so half is taken off before the floor. For u = 2.75, left
    // is 2 and fx is 0.25 * 256 = 64: three quarters of texel 2 and one quarter of texel 3.
    const double left = std::floor(u - 0.5);
    const double top = std::floor(v - 0.5);
    const auto fx = static_cast<std::uint32_t>((u - 0.5 - left) * 256.0);
    const auto fy = static_cast<std::uint32_t>((v - 0.5 - top) * 256.0);
    // Each neighbour wraps separately. At the last column x1 becomes 0 when repeating and stays on
    // the last column otherwise; in a bitmap one texel wide x0 and x1 are the same.
    const int x0 = wrapIndex(left, b.width, c.repeat);
    const int x1 = wrapIndex(left + 1.0, b.width, c.repeat);
    const int y0 = wrapIndex(top, b.height, c.repeat);
    const int y1 = wrapIndex(top + 1.0, b.height, c.repeat);
    const Pixel upper = lerpPixel(b.at(x0, y0), b.at(x1, y0), fx);
    const Pixel lower = lerpPixel(b.at(x0, y1), b.at(x1, y1), fx);
    return lerpPixel(upper, lower, fy);
}

// Each pixel's centre goes through the matrix on its own, so a pixel gets
// the same texel whichever pixel its run starts at.
std::vector<Pixel> expectedBitmapRow(const BitmapCase& c, int x, int y, int n) {
    const Matrix& m = c.toBitmap;
    std::vector<Pixel> row;
    for (int i = 0; i < n; ++i) {
        const double px = x + i + 0.5;
        const double u = m.a * px + m.c * (y + 0.5) + m.tx;
        const double v = m.b * px + m.d * (y + 0.5) + m.ty;
        const Pixel p = sampleBitmap(c, u, v);
        // The colour transform is applied to the filtered result, not to the four texels before
        // it, because its clamping and rounding would make the two orders differ.
        row.push_back(c.transform.isIdentity() ? p : transformPixel(c.transform, p));
    }
    return row;
}

// One random trial for GradientPaint. toGradient maps device pixels into gradient space, and focal
// matters to the formula only for the Focal geometry. The focal point test fills this struct by
// position, so the field order counts.
struct GradientCase {
    GradientGeometry geometry = GradientGeometry::Linear;
    SpreadMode spread = SpreadMode::Pad;
    double focal = 0.0;
    Matrix toGradient;
};

// Gives the raw ratio before any spread: 0 at the start or centre, 1 at the end or rim, and
// possibly far outside that range. rampIndex folds it afterwards.
double gradientRatio(const GradientCase& c, double gx, double gy) {
    switch (c.geometry) {
    case GradientGeometry::Linear:
        return (gx + kHalfSide) / (2.0 * kHalfSide);
    case GradientGeometry::Radial:
        return std::sqrt(gx * gx + gy * gy) / kHalfSide;
    case GradientGeometry::Focal:
        break;
    }
    // With f at 1 the term 1 - f * f vanishes, and for points to the right of the focus the root
    // equals along, which leaves a zero divisor. Keeping f inside the circle avoids that.
    const double f = std::clamp(c.focal, -0.998, 0.998);
    const double dx = gx / kHalfSide - f;
    const double dy = gy / kHalfSide;
    const double lengthSquared = dx * dx + dy * dy;
    // At the focus the formula below would be 0 / 0, and rampIndex would turn that NaN into ratio
    // 1 instead of 0.
    if (lengthSquared == 0.0) {
        return 0.0;
    }
    // The ratio is the distance from the focus divided by the distance from the focus to the unit
    // circle along the same ray. For f = 0.5 and a point on the rim at gx = 16384: dx = 0.5,
    // lengthSquared = 0.25, along = 0.25, the root is 0.5, and 0.25 / (0.5 - 0.25) = 1.
    const double along = f * dx;
    return lengthSquared / (std::sqrt(along * along + lengthSquared * (1.0 - f * f)) - along);
}

// Folds a ratio by the spread and picks one of 256 entries. A ratio that is infinite or NaN counts
// as 1 before folding, so it lands on entry 255 for Pad and Reflect but on entry 0 for Repeat.
int rampIndex(SpreadMode spread, double t) {
    if (!std::isfinite(t)) {
        t = 1.0;
    }
    if (spread == SpreadMode::Repeat) {
        t -= std::floor(t);
    } else if (spread == SpreadMode::Reflect) {
        // Brings t into a period of two, then mirrors the second half. 1.25 becomes 0.75, entry
        // 192; -0.25 becomes 1.75 and then 0.25, entry 64.
        t = std::fabs(t - 2.0 * std::floor(t * 0.5));
        t = t > 1.0 ? 2.0 - t : t;
    }
    // The entries are equal slices of 1/256, so t = 1 would give 256 and has to be held at 255.
    // Clamping the double also keeps huge Pad ratios out of the cast.
    return static_cast<int>(std::clamp(t * 256.0, 0.0, 255.0));
}

// Returns ramp indexes instead of colours, to be compared with the blue channel that indexRamp's
// entries carry.
std::vector<int> expectedGradientRow(const GradientCase& c, int x, int y, int n) {
    const Matrix& m = c.toGradient;
    std::vector<int> row;
    for (int i = 0; i < n; ++i) {
        const double px = x + i + 0.5;
        const double gx = m.a * px + m.c * (y + 0.5) + m.tx;
        const double gy = m.b * px + m.d * (y + 0.5) + m.ty;
        row.push_back(rampIndex(c.spread, gradientRatio(c, gx, gy)));
    }
    return row;
}

// ---- Random inputs --------------------------------------------------------

class Random {
  public:
    // A fixed seed gives the same trials on each run with the same standard library. The engine's
    // output is set by the C++ standard, but the distributions' results are not, so trial numbers
    // may mean other inputs elsewhere.
    explicit Random(unsigned seed) : engine_(seed) {}
    int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
    double real(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(engine_);
    }
    bool chance(double p) { return real(0.0, 1.0) < p; }
    // Each listed value is equally likely, so listing one twice doubles its odds. A random value
    // in the list is drawn before the choice is made, and so uses up the engine's numbers even
    // when another entry is picked.
    template <class T> T pick(std::initializer_list<T> values) {
        return values.begin()[integer(0, static_cast<int>(values.size()) - 1)];
    }

  private:
    std::mt19937 engine_;
};

// Pixels are premultiplied, so no channel may exceed alpha; drawing the channels from 0..a keeps
// that rule. Alpha 0 therefore always gives a pixel of 0.
Pixel randomPixel(Random& r, bool opaque) {
    const auto a = static_cast<std::uint32_t>(opaque ? 255 : r.pick({0, 255, r.integer(0, 255)}));
    auto channel = [&] { return static_cast<std::uint32_t>(r.integer(0, static_cast<int>(a))); };
    return (a << 24) | (channel() << 16) | (channel() << 8) | channel();
}

// Scales that land pixel centres on texel edges and centres as well as
// arbitrary ones; turns that keep rows level (b == 0) or columns plumb.
Matrix randomMatrix(Random& r, double typicalScale) {
    const double scale =
        typicalScale * r.pick({1.0, 0.5, 0.25, 2.0, -1.0, 1.0 / 3.0, r.real(0.05, 4.0)});
    // Scales the second axis relative to the first; a negative value mirrors it.
    const double squash = r.pick({1.0, 1.0, -1.0, r.real(0.2, 3.0)});
    const double turn = r.pick({0.0, 0.0, std::numbers::pi / 2, r.real(-3.2, 3.2)});
    Matrix m{scale * std::cos(turn),
             scale * std::sin(turn),
             -scale * squash * std::sin(turn),
             scale * squash * std::cos(turn),
             0.0,
             0.0};
    // cos(pi / 2) comes out as a tiny number, not 0. Exact zeros are needed for u to depend on y
    // alone, which is the case a paint might treat specially.
    if (turn == std::numbers::pi / 2) {
        m.a = m.d = 0.0;
    }
    if (r.chance(0.15)) {
        m.c = r.real(-1.0, 1.0) * typicalScale; // shear
    }
    const double shift = typicalScale * 400.0;
    // At scale 1 with no turn, pixel 0 has its centre at 0.5: a shift of 0 keeps it on a texel
    // centre, and a shift of 0.5 puts it at 1.0, right on a texel edge where the floor decides.
    m.tx = r.pick({0.0, 0.5, std::round(r.real(-shift, shift)), r.real(-shift, shift)});
    m.ty = r.pick({0.0, -0.5, std::round(r.real(-shift, shift)), r.real(-shift, shift)});
    if (r.chance(0.05)) {
        m.tx += typicalScale * 3.0e6; // far from the origin: many tiles away
    }
    return m;
}

// A multiplier of 256 stands for one. Negative values and values above 256, together with the
// offsets, push channels past both ends so that clamping is tested too.
ColorTransform randomTransform(Random& r) {
    if (r.chance(0.4)) {
        return ColorTransform{};
    }
    auto mult = [&] { return static_cast<std::int16_t>(r.pick({256, 0, r.integer(-300, 600)})); };
    auto add = [&] { return static_cast<std::int16_t>(r.pick({0, r.integer(-255, 255)})); };
    ColorTransform t{mult(), mult(), mult(), mult(), add(), add(), add(), add()};
    // Half of these leave alpha as it was, so an opaque bitmap stays opaque under a transform that
    // changes only its colours.
    if (r.chance(0.5)) {
        t.aMult = 256;
        t.aAdd = 0;
    }
    return t;
}

BitmapCase randomBitmapCase(Random& r) {
    BitmapCase c;
    c.bitmap.width = r.pick({1, 2, 64, r.integer(1, 70)});
    c.bitmap.height = r.pick({1, 3, 64, r.integer(1, 70)});
    const bool opaque = r.chance(0.5);
    for (int i = 0; i < c.bitmap.width * c.bitmap.height; ++i) {
        c.bitmap.pixels.push_back(randomPixel(r, opaque));
    }
    // A paint may not read hasAlpha = false as proof of an opaque bitmap: here a bitmap with
    // translucent pixels leaves it false half of the time.
    c.bitmap.hasAlpha = !opaque && r.chance(0.5); // some decoders leave it unset
    c.toBitmap = randomMatrix(r, 1.0);
    c.repeat = r.chance(0.5);
    c.smoothed = r.chance(0.5);
    c.transform = randomTransform(r);
    return c;
}

struct Row {
    int x;
    int y;
    int n;
};

// Starts may be negative or far to the right, since shade writes to a caller's buffer and not to a
// surface. The length is at least 1, so an empty run is not tried.
Row randomRow(Random& r) {
    return Row{r.integer(-300, 1500), r.integer(-300, 1200), r.pick({1, 2, 7, r.integer(1, 700)})};
}

// Each paint is built once and then shades four unrelated rows, so its per-row set-up cannot rely
// on rows arriving in order or next to one another.
TEST(PaintRows, BitmapRowsMatchPerPixelSampling) {
    Random r(20240601);
    for (int trial = 0; trial < 3000; ++trial) {
        const BitmapCase c = randomBitmapCase(r);
        const BitmapPaint paint(c.bitmap, c.toBitmap, c.repeat, c.smoothed, c.transform);
        for (int k = 0; k < 4; ++k) {
            const Row row = randomRow(r);
            std::vector<Pixel> shaded(static_cast<std::size_t>(row.n));
            paint.shade(row.x, row.y, row.n, shaded.data());
            // The streams print doubles with six digits, so the seed and trial number bring back a
            // failing matrix exactly, while the printed values only describe it.
            ASSERT_EQ(shaded, expectedBitmapRow(c, row.x, row.y, row.n))
                << "trial " << trial << " bitmap " << c.bitmap.width << "x" << c.bitmap.height
                << " repeat " << c.repeat << " smoothed " << c.smoothed << " matrix "
                << c.toBitmap.a << " " << c.toBitmap.b << " " << c.toBitmap.c << " " << c.toBitmap.d
                << " " << c.toBitmap.tx << " " << c.toBitmap.ty << " row " << row.x << "," << row.y
                << " n " << row.n;
        }
    }
}

// Entry i of the ramp has blue = i, so shaded pixels reveal their index.
GradientRamp indexRamp() {
    // Both stops are opaque, so premultiplying leaves blue as it is.
    const std::vector<GradientStop> stops{{0, Rgba{0, 0, 0, 255}}, {255, Rgba{0, 0, 255, 255}}};
    return GradientRamp::build(stops, Interpolation::Normal, ColorTransform{});
}

GradientCase randomGradientCase(Random& r) {
    GradientCase c;
    c.geometry =
        r.pick({GradientGeometry::Linear, GradientGeometry::Radial, GradientGeometry::Focal});
    c.spread = r.pick({SpreadMode::Pad, SpreadMode::Repeat, SpreadMode::Reflect});
    // The values 1 and -1 reach the limit of 0.998 that gradientRatio puts on the focal point.
    c.focal = r.pick({0.0, 1.0, -1.0, r.real(-1.0, 1.0)});
    // Gradient space is 32768 across; shown from a few to a few thousand pixels.
    c.toGradient = randomMatrix(r, 32768.0 / r.real(4.0, 3000.0));
    if (r.chance(0.03)) {
        // A quarter turn has a = 0 and stays as it was. Otherwise gx * gx overflows, so a radial
        // ratio is infinite and the non-finite case in rampIndex is reached.
        c.toGradient.a *= 1.0e300; // overflows to infinity along the row
        c.toGradient.tx = r.pick({0.0, -1.0e308});
    }
    return c;
}

TEST(PaintRows, GradientRowsMatchPerPixelRatios) {
    Random r(777);
    const GradientRamp ramp = indexRamp();
    for (int trial = 0; trial < 3000; ++trial) {
        const GradientCase c = randomGradientCase(r);
        const GradientPaint paint(ramp, c.geometry, c.spread, c.focal, c.toGradient);
        for (int k = 0; k < 4; ++k) {
            const Row row = randomRow(r);
            std::vector<Pixel> shaded(static_cast<std::size_t>(row.n));
            paint.shade(row.x, row.y, row.n, shaded.data());
            std::vector<int> indices;
            for (const Pixel p : shaded) {
                indices.push_back(static_cast<int>(p & 0xff));
            }
            // The indexes must be equal, not just close, so at the border between two entries the
            // paint has to fall on the same side as the formula.
            ASSERT_EQ(indices, expectedGradientRow(c, row.x, row.y, row.n))
                << "trial " << trial << " geometry " << static_cast<int>(c.geometry) << " spread "
                << static_cast<int>(c.spread) << " focal " << c.focal;
        }
    }
}

// The focal point itself has ratio 0, whatever the spread.
TEST(PaintRows, FocalPointItselfIsRatioZero) {
    // Pixel 2 of row 0 has its centre at (2.5, 0.5). The shifts take it to gx = 8192, which is 0.5
    // * 16384, and gy = 0, so it hits the focus exactly.
    const GradientCase c{GradientGeometry::Focal, SpreadMode::Reflect, 0.5,
                         Matrix{1.0, 0.0, 0.0, 1.0, 8192.0 - 2.5, -0.5}};
    const GradientPaint paint(indexRamp(), c.geometry, c.spread, c.focal, c.toGradient);
    Pixel shaded[5];
    paint.shade(0, 0, 5, shaded);
    EXPECT_EQ(shaded[2] & 0xff, 0u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(static_cast<int>(shaded[i] & 0xff), expectedGradientRow(c, 0, 0, 5)[i]);
    }
}

// Whole-pixel spans: opaque paints replace, others blend over what is there;
// through a mask, which may end short of the row, every pixel is scaled by it.
// Gradients, bitmaps and single colours, masked or not.
TEST(PaintRows, CompositingAWholeRowBlendsEachShadedPixel) {
    Random r(99);
    for (int trial = 0; trial < 400; ++trial) {
        // 255 makes the whole ramp opaque, while 0 and 128 leave translucent entries in its
        // middle. The type is named because plain literals would make pick return int.
        const std::uint8_t middleAlpha = r.pick<std::uint8_t>({255, 0, 128});
        const std::vector<GradientStop> stops{{0, Rgba{200, 10, 30, 255}},
                                              {128, Rgba{5, 250, 90, middleAlpha}},
                                              {255, Rgba{20, 40, 255, 255}}};
        const GradientRamp ramp = GradientRamp::build(stops, Interpolation::Normal, {});
        const GradientCase g = randomGradientCase(r);
        const BitmapCase b = randomBitmapCase(r);
        const GradientPaint gradient(ramp, g.geometry, g.spread, g.focal, g.toGradient);
        const BitmapPaint bitmap(b.bitmap, b.toBitmap, b.repeat, b.smoothed, b.transform);
        const SolidPaint solid(randomPixel(r, r.chance(0.5)));
        const Paint* const choices[] = {&gradient, &bitmap, &solid};
        const Paint& paint = *choices[r.integer(0, 2)];

        const int width = r.integer(1, 300);
        Surface surface(width, 2);
        for (Pixel& p : surface.pixels) {
            p = randomPixel(r, r.chance(0.5));
        }
        const bool masked = r.chance(0.5);
        // The mask may be narrower or wider than the surface, and with a single row it does not
        // reach y = 1 at all.
        Mask mask(r.integer(1, width + 5), r.integer(1, 2));
        for (int y = 0; y < mask.height(); ++y) {
            for (int x = 0; x < mask.width(); ++x) {
                mask.row(y)[x] = static_cast<std::uint8_t>(r.pick({0, 255, r.integer(0, 255)}));
            }
        }
        const int y = r.integer(0, 1);
        std::vector<Pixel> shaded(static_cast<std::size_t>(width));
        paint.shade(0, y, width, shaded.data());
        // Copied before the compositor runs, because row() changes the surface in place.
        std::vector<Pixel> expected(surface.row(y), surface.row(y) + width);
        for (int i = 0; i < width; ++i) {
            Pixel src = shaded[i];
            if (masked) {
                const bool inside = y < mask.height() && i < mask.width();
                // Past the edge of the mask the source is 0, and blending that leaves the surface
                // as it was.
                src = inside ? scalePixel(src, mask.at(i, y)) : 0;
            }
            // Opaque sources go through blendOver here as well, so a shortcut that simply replaces
            // pixels must give the same result.
            expected[i] = blendOver(expected[i], src);
        }

        // Fill numbers index this array. Number 0 means no fill and has no paint, so the span
        // below asks for number 1.
        const Paint* const paints[] = {nullptr, &paint};
        Compositor compositor;
        compositor.begin(surface, paints, masked ? &mask : nullptr);
        const CoverageSpan span{0, width, 1, kFullCover};
        compositor.row(y, std::span(&span, 1));
        ASSERT_EQ(std::vector<Pixel>(surface.row(y), surface.row(y) + width), expected)
            << "trial " << trial;
    }
}

} // namespace
} // namespace swf::render
