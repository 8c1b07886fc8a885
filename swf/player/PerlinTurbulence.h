#pragma once
// Perlin's lattice noise as the SVG turbulence filter defines it: a seeded
// table of gradients per channel, summed over octaves, optionally made to
// tile. BitmapData.perlinNoise is built on it.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace swf {

struct TurbulenceRequest {
    double frequencyX = 0;
    double frequencyY = 0;
    int octaves = 1;
    bool fractal = false; // signed sums; otherwise sums of magnitudes
    bool stitch = false;  // adjust so the tile's edges meet
    double tileWidth = 0;
    double tileHeight = 0;
    // Where each octave samples from, added to the pixel's position.
    std::vector<std::pair<double, double>> offsets;
};

class PerlinTurbulence {
  public:
    // Octaves past this add less than the precision of a double.
    static constexpr int kMaxOctaves = 32;

    explicit PerlinTurbulence(std::int64_t seed);

    // The noise of table `channel` (0..3) at pixel (x, y).
    double sample(int channel, double x, double y, const TurbulenceRequest& request) const;

  private:
    struct Stitch {
        std::int64_t width = 0;
        std::int64_t height = 0;
        std::int64_t wrapX = 0;
        std::int64_t wrapY = 0;
    };
    static constexpr int kSize = 0x100;
    static constexpr int kTable = kSize + kSize + 2;

    double noise(int channel, double x, double y, const Stitch* stitch) const;

    std::array<int, kTable> lattice_{};
    std::array<std::array<std::array<double, 2>, kTable>, 4> gradient_{};
};

} // namespace swf
