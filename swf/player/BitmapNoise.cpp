/*
 * Fills bitmaps with seeded random or Perlin noise, and dissolves one bitmap into another in a
 * scattered order. Both fills go row by row, put together a straight ARGB value for each pixel and
 * turn it with storeColor into the form the target keeps. The dissolve clips its area first,
 * numbers the pixels left in it and walks those numbers through a permutation. It hands its
 * position back as the next seed, so a caller can spread one dissolve over several calls.
 */
#include "swf/player/BitmapNoise.h"

#include "swf/player/BitmapRegion.h"
#include "swf/player/PerlinTurbulence.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// Park and Miller's minimal standard generator, as noise() draws from it.
class MinimalStandardRandom {
  public:
    // A state of 0 would yield 0 forever, so seeds of 0 and below become 1 - seed: 0 gives 1, -5
    // gives 6. The subtraction is done in 64 bits because 1 - INT32_MIN overflows a signed 32-bit
    // integer.
    explicit MinimalStandardRandom(std::int32_t seed)
        : state_(seed <= 0 ? static_cast<std::uint32_t>(1 - static_cast<std::int64_t>(seed))
                           : static_cast<std::uint32_t>(seed)) {}

    std::uint32_t next() {
        // The product needs 64 bits before the modulo. From state 1 the first draws are 16807 and
        // 282475249.
        state_ = static_cast<std::uint32_t>((std::uint64_t{state_} * 16807u) % 2147483647u);
        return state_;
    }
    // low..high inclusive.
    std::uint32_t inRange(std::uint32_t low, std::uint32_t high) {
        // Needs low <= high: with high one below low the divisor would be 0. For 10..12 this is 10
        // + next() % 3. A draw is used up even when both ends are equal.
        return low + next() % (high - low + 1);
    }

  private:
    std::uint32_t state_;
};

std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// -1..1 (fractal sums) or 0..1 (turbulence) to a byte, rounded the way the
// reference rounds: the half is added before halving.
std::uint32_t noiseByte(double value, bool fractal) {
    // Fractal 0 gives 255.5 / 2 = 127.75, hence byte 127, where adding the half after halving
    // would give 128.
    const double scaled = fractal ? ((value * 255.0 + 255.0) + 0.5) / 2.0 : value * 255.0 + 0.5;
    // Written as a negated test so that NaN also ends up as 0 instead of reaching the integer
    // cast.
    if (!(scaled > 0))
        return 0;
    return static_cast<std::uint32_t>(std::min(scaled, 255.0));
}

} // namespace

void fillWithNoise(ScriptBitmap& target, std::int32_t seed, std::uint32_t low, std::uint32_t high,
                   std::uint32_t channels, bool grayscale) {
    low = std::min(low, 255u);
    // `low` is capped first because std::clamp needs ordered bounds. A `high` under `low` is
    // raised to it: 200 and 50 give 200 for both.
    high = std::clamp(high, low, 255u);
    MinimalStandardRandom random(seed);
    const bool alpha = (channels & kAlphaChannel) != 0;
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            std::uint32_t r = 0;
            std::uint32_t g = 0;
            std::uint32_t b = 0;
            // The order of draws is part of the result: red, green, blue, then alpha. A channel
            // not asked for takes no draw, so changing `channels` shifts the sequence for all
            // later pixels. Grayscale takes one draw for the three colours, whatever colour bits
            // are set.
            if (grayscale) {
                r = g = b = random.inRange(low, high);
            } else {
                r = (channels & kRedChannel) ? random.inRange(low, high) : 0;
                g = (channels & kGreenChannel) ? random.inRange(low, high) : 0;
                b = (channels & kBlueChannel) ? random.inRange(low, high) : 0;
            }
            const std::uint32_t a = alpha ? random.inRange(low, high) : 255u;
            target.store(x, y, storeColor(argb(a, r, g, b), target.transparent()));
        }
    }
}

void fillWithPerlinNoise(ScriptBitmap& target, const PerlinSettings& settings) {
    const PerlinTurbulence turbulence(settings.seed);
    TurbulenceRequest request;
    // A base of 0 means frequency 0, not a division by zero.
    request.frequencyX = settings.baseX == 0 ? 0.0 : 1.0 / settings.baseX;
    request.frequencyY = settings.baseY == 0 ? 0.0 : 1.0 / settings.baseY;
    // Clamped before the resize below, where a negative count would turn into a huge size.
    request.octaves = std::clamp(settings.octaves, 0, PerlinTurbulence::kMaxOctaves);
    request.fractal = settings.fractal;
    request.stitch = settings.stitch;
    request.tileWidth = target.width();
    request.tileHeight = target.height();
    request.offsets = settings.offsets;
    // Leaves exactly one offset per octave; surplus ones are cut off.
    request.offsets.resize(static_cast<std::size_t>(request.octaves), {0.0, 0.0});
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            // Red, green, blue, alpha; channels left out stay at their floor,
            // alpha at full.
            double noise[4] = {-1.0, -1.0, -1.0, 1.0};
            // Grayscale samples table 0 once for all three colours and keeps table 1 for alpha.
            if (settings.grayscale) {
                noise[0] = noise[1] = noise[2] = turbulence.sample(0, x, y, request);
                if (settings.channels & kAlphaChannel)
                    noise[3] = turbulence.sample(1, x, y, request);
            } else {
                // The reference numbers the noise tables by the channels it
                // makes, not by the channels themselves.
                int table = 0;
                // With just green and alpha asked, green reads table 0 and alpha table 1.
                for (int c = 0; c < 4; ++c)
                    if (settings.channels & (1u << c))
                        noise[c] = turbulence.sample(table++, x, y, request);
            }
            std::uint32_t bytes[4];
            // Channels that were not sampled still hold -1 or 1, which become 0 and 255 in both
            // modes.
            for (int c = 0; c < 4; ++c)
                bytes[c] = noiseByte(noise[c], settings.fractal);
            if (!target.transparent())
                bytes[3] = 255;
            target.store(
                x, y,
                storeColor(argb(bytes[3], bytes[0], bytes[1], bytes[2]), target.transparent()));
        }
    }
}

namespace {

// Even number of bits (at least 2) that can count `length` indices.
unsigned shuffleBits(std::uint64_t length) {
    // Counts the bits of the highest index, then rounds up to even so that scatter can split them
    // into equal halves. A length of 100 has highest index 99, which takes 7 bits, so 8 are used.
    unsigned bits = 0;
    for (std::uint64_t n = std::max<std::uint64_t>(length, 2) - 1; n > 0; n >>= 1)
        ++bits;
    return bits + (bits % 2);
}

// One round of a balanced Feistel network: a bijection of 0..2^bits-1
// whose output looks scattered.
std::uint64_t scatter(std::uint64_t index, unsigned bits) {
    // The low half passes through unchanged, so `mixed` can be worked out again from the output
    // and the step undone; that is why no two indices collide. With 4 bits, index 7 has high 1 and
    // low 3: mixed is 10 & 3 = 2, the new high half is 3, and the result is 14.
    const unsigned half = bits / 2;
    const std::uint64_t lowMask = (std::uint64_t{1} << half) - 1;
    const std::uint64_t high = index >> half;
    const std::uint64_t low = index & lowMask;
    const std::uint64_t mixed = (low * low + 1) & lowMask;
    return ((high ^ mixed) << half) | low;
}

} // namespace

std::int32_t dissolvePixels(ScriptBitmap& target, const ScriptBitmap& source, PixelRect from,
                            PixelPoint to, std::int32_t seed, std::int64_t count,
                            std::uint32_t fill) {
    const auto span =
        clipCopy(from, to, source.width(), source.height(), target.width(), target.height());
    if (!span)
        return 0;
    const bool sameBitmap = &source == &target;
    const std::uint32_t fillStored = storeColor(fill, target.transparent());
    // Indices run row by row through the clipped area: at width 10, index 23 is column 3 of row 2.
    auto write = [&](std::uint64_t index) {
        const int column = static_cast<int>(index % static_cast<std::uint64_t>(span->width));
        const int row = static_cast<int>(index / static_cast<std::uint64_t>(span->width));
        const std::uint32_t value =
            sameBitmap ? fillStored : source.stored(span->fromX + column, span->fromY + row);
        target.store(span->toX + column, span->toY + row, value);
    };
    const std::uint64_t length = std::uint64_t(span->width) * std::uint64_t(span->height);
    count = std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(length));
    // The first pixel of the area always goes.
    write(0);
    const unsigned bits = shuffleBits(length);
    const std::uint64_t period = std::uint64_t{1} << bits;
    // The second modulo brings negative seeds into 0..period-1: with a period of 256, seed -3
    // becomes 253.
    std::uint64_t raw = static_cast<std::uint64_t>(static_cast<std::int64_t>(seed) %
                                                   static_cast<std::int64_t>(period)) %
                        period;
    for (std::int64_t i = 0; i < count && length > 1; ++i) {
        // The period can exceed the area, so results past its end are passed over, as is index 0,
        // written above. For 100 pixels the period is 256 and 100..255 are skipped. Because
        // scatter is a bijection, a full turn of `raw` meets every other pixel once; the limit on
        // `tries` bounds the search.
        std::uint64_t index = 0;
        for (std::uint64_t tries = 0; (index == 0 || index >= length) && tries <= period + 2;
             ++tries) {
            raw = (raw + 1) % period;
            index = scatter(raw, bits);
        }
        if (index > 0 && index < length)
            write(index);
    }
    // Passed back as the seed for an area of the same size, this makes the next call start at the
    // following step.
    return static_cast<std::int32_t>(raw);
}

} // namespace swf
