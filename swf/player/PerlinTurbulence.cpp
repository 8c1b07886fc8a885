/*
 * Computes smooth, repeatable noise at a point. The constructor spends one seeded random sequence
 * on four gradient tables and a shuffled lattice; after that the object is read without change.
 * sample() adds up octaves of noise(), which finds the grid cell around a point and blends the
 * contributions of its four corner gradients. For tiling, sample() adjusts the frequencies and
 * passes wrap limits that noise() applies to the corners.
 */
#include "swf/player/PerlinTurbulence.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

constexpr std::int64_t kModulus = 2147483647; // 2^31 - 1
constexpr std::int64_t kMultiplier = 16807;
constexpr std::int64_t kQuotient = kModulus / kMultiplier;
constexpr std::int64_t kRemainder = kModulus % kMultiplier;
// Added to coordinates so that they are positive before truncation.
constexpr int kOffset = 0x1000;

// Brings the seed into 1 to 2^31 - 2, since zero is no usable state of the generator: 0 becomes 1
// and -5 becomes 6.
std::int64_t firstSeed(std::int64_t seed) {
    if (seed <= 0)
        seed = -(seed % (kModulus - 1)) + 1;
    if (seed > kModulus - 1)
        seed = kModulus - 1;
    return seed;
}

// One step of the minimal standard generator, by Schrage's method.
std::int64_t nextRandom(std::int64_t seed) {
    std::int64_t result = kMultiplier * (seed % kQuotient) - kRemainder * (seed / kQuotient);
    if (result <= 0)
        result += kModulus;
    return result;
}

// Toward zero, as a cast does; far and non-finite values are held in range.
std::int64_t truncated(double v) {
    if (!std::isfinite(v))
        return 0;
    return static_cast<std::int64_t>(std::clamp(v, -1e15, 1e15));
}

double easeCurve(double t) {
    return t * t * (3.0 - 2.0 * t);
}

double mix(double t, double a, double b) {
    return a + t * (b - a);
}

// The frequency nearest `frequency` that fits a whole number of cycles in
// `size`. The reference rounds the vertical one down from the horizontal
// frequency, and so does this.
double fittedFrequency(double frequency, double lowFrom, double size) {
    const double low = std::floor(size * lowFrom) / size;
    const double high = std::ceil(size * frequency) / size;
    // With size 100, 0.034 lies between 0.03 and 0.04; the ratios 1.13 and 1.18 pick 0.03. A low
    // of zero makes the first ratio infinite, so high is taken.
    return frequency / low < high / frequency ? low : high;
}

} // namespace

PerlinTurbulence::PerlinTurbulence(std::int64_t seed) {
    seed = firstSeed(seed);
    // The order of draws is part of the result: a seed keeps giving the same tables only while
    // gradients come first, channel by channel, and the shuffle after them.
    for (auto& table : gradient_) {
        for (int i = 0; i < kSize; ++i) {
            lattice_[i] = i;
            for (double& component : table[i]) {
                seed = nextRandom(seed);
                component = static_cast<double>((seed % (kSize + kSize)) - kSize) / kSize;
            }
            const double length = std::sqrt(table[i][0] * table[i][0] + table[i][1] * table[i][1]);
            table[i][0] /= length;
            table[i][1] /= length;
        }
    }
    for (int i = kSize - 1; i > 0; --i) {
        const int kept = lattice_[i];
        seed = nextRandom(seed);
        const auto j = static_cast<int>(seed % kSize);
        lattice_[i] = lattice_[j];
        lattice_[j] = kept;
    }
    // The first 258 entries are repeated past the end, so that an index such as i + by0 in
    // noise(), at most 510, needs no second wrap.
    for (int i = 0; i < kSize + 2; ++i) {
        lattice_[kSize + i] = lattice_[i];
        for (auto& table : gradient_)
            table[kSize + i] = table[i];
    }
}

double PerlinTurbulence::noise(int channel, double x, double y, const Stitch* stitch) const {
    const double tx = x + kOffset;
    const double ty = y + kOffset;
    std::int64_t bx0 = truncated(tx);
    std::int64_t by0 = truncated(ty);
    std::int64_t bx1 = bx0 + 1;
    std::int64_t by1 = by0 + 1;
    const double rx0 = tx - static_cast<double>(truncated(tx));
    const double ry0 = ty - static_cast<double>(truncated(ty));
    const double rx1 = rx0 - 1.0;
    const double ry1 = ry0 - 1.0;
    // Each corner is wrapped by itself: in a tile 3 cells wide, cell 4098 has the right neighbour
    // 4099, which becomes 4096, the tile's first column.
    if (stitch) {
        if (bx0 >= stitch->wrapX)
            bx0 -= stitch->width;
        if (bx1 >= stitch->wrapX)
            bx1 -= stitch->width;
        if (by0 >= stitch->wrapY)
            by0 -= stitch->height;
        if (by1 >= stitch->wrapY)
            by1 -= stitch->height;
    }
    // The offset 0x1000 is a multiple of 256, so it drops out here.
    bx0 &= 0xFF;
    bx1 &= 0xFF;
    by0 &= 0xFF;
    by1 &= 0xFF;
    const int i = lattice_[static_cast<std::size_t>(bx0)];
    const int j = lattice_[static_cast<std::size_t>(bx1)];
    const auto& g = gradient_[channel];
    const auto& g00 = g[lattice_[i + by0]];
    const auto& g10 = g[lattice_[j + by0]];
    const auto& g01 = g[lattice_[i + by1]];
    const auto& g11 = g[lattice_[j + by1]];
    const double sx = easeCurve(rx0);
    const double sy = easeCurve(ry0);
    const double top = mix(sx, rx0 * g00[0] + ry0 * g00[1], rx1 * g10[0] + ry0 * g10[1]);
    const double bottom = mix(sx, rx0 * g01[0] + ry1 * g01[1], rx1 * g11[0] + ry1 * g11[1]);
    return mix(sy, top, bottom);
}

double PerlinTurbulence::sample(int channel, double x, double y,
                                const TurbulenceRequest& request) const {
    double fx = request.frequencyX;
    double fy = request.frequencyY;
    Stitch stitch;
    if (request.stitch) {
        if (fx != 0.0)
            fx = fittedFrequency(fx, fx, request.tileWidth);
        if (fy != 0.0)
            fy = fittedFrequency(fy, fx, request.tileHeight);
        stitch.width = truncated(request.tileWidth * fx + 0.5);
        stitch.height = truncated(request.tileHeight * fy + 0.5);
        stitch.wrapX = kOffset + stitch.width;
        stitch.wrapY = kOffset + stitch.height;
    }
    double sum = 0.0;
    double ratio = 1.0;
    const int octaves = std::min(request.octaves, kMaxOctaves);
    for (int octave = 0; octave < octaves; ++octave) {
        const auto index = static_cast<std::size_t>(octave);
        const std::pair<double, double> offset =
            index < request.offsets.size() ? request.offsets[index] : std::pair{0.0, 0.0};
        const double value =
            noise(channel, (x + offset.first) * fx * ratio, (y + offset.second) * fy * ratio,
                  request.stitch ? &stitch : nullptr);
        // Octaves weigh 1, 1/2, 1/4 and so on.
        sum += (request.fractal ? value : std::abs(value)) / ratio;
        ratio *= 2.0;
        if (request.stitch) {
            // The frequency doubles, so the tile holds twice the cells: width 3 becomes 6 and
            // wrapX 4099 becomes 2 * 4099 - 4096 = 4102.
            stitch.width *= 2;
            stitch.wrapX = 2 * stitch.wrapX - kOffset;
            stitch.height *= 2;
            stitch.wrapY = 2 * stitch.wrapY - kOffset;
        }
    }
    return sum;
}

} // namespace swf
