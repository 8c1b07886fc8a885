#pragma once
// Bitmaps filled by chance or by noise functions: noise, perlinNoise and
// pixelDissolve, repeatable from their seeds as the reference makes them.

#include "swf/player/ScriptBitmap.h"

#include <cstdint>
#include <vector>

namespace swf {

// Every pixel gets random channels in low..high (inclusive) for the
// channels asked (ChannelBit flags); the others are 0, alpha 255.
void fillWithNoise(ScriptBitmap& target, std::int32_t seed, std::uint32_t low, std::uint32_t high,
                   std::uint32_t channels, bool grayscale);

struct PerlinSettings {
    double baseX = 0;
    double baseY = 0;
    int octaves = 0;
    std::int32_t seed = 0;
    bool stitch = false;
    bool fractal = false;
    std::uint32_t channels = kRedChannel | kGreenChannel | kBlueChannel;
    bool grayscale = false;
    // One per octave; missing ones count as (0, 0).
    std::vector<std::pair<double, double>> offsets;
};

// Fills the whole bitmap with Perlin noise (fractal sums or turbulence).
void fillWithPerlinNoise(ScriptBitmap& target, const PerlinSettings& settings);

// Writes `count` pixels of `from` (within the area) to `to`, or `fill`
// when the source is the target itself, in a scattered order fixed by
// `seed`. Returns the seed to pass next to go on with the same sequence.
std::int32_t dissolvePixels(ScriptBitmap& target, const ScriptBitmap& source, PixelRect from,
                            PixelPoint to, std::int32_t seed, std::int64_t count,
                            std::uint32_t fill);

} // namespace swf
