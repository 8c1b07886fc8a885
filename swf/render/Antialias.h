#pragma once
// How finely the rasterizer samples each pixel.

namespace swf::render {

// Low: one sample at the pixel centre (no anti-aliasing). Medium: a 2 x 2
// grid. High: a 4 x 4 grid, 16 coverage levels.
enum class Antialias { Low, Medium, High };

inline constexpr int samplesPerSide(Antialias quality) {
    switch (quality) {
    case Antialias::Low:
        return 1;
    case Antialias::Medium:
        return 2;
    case Antialias::High:
        return 4;
    }
    return 1;
}

} // namespace swf::render
