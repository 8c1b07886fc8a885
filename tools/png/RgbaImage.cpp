/*
 * Unpacks 32-bit pixels, alpha in the top byte and then red, green and blue, into separate bytes
 * while dividing the alpha back out of each colour.
 */
#include "tools/png/RgbaImage.h"

namespace glimmer {

namespace {

std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
    if (alpha == 0)
        return 0;
    // Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives 16384 / 128 = 128. A
    // channel larger than its alpha would exceed 255, hence the clamp.
    const std::uint32_t value = (channel * 255 + alpha / 2) / alpha;
    return static_cast<std::uint8_t>(value > 255 ? 255 : value);
}

} // namespace

RgbaImage toRgbaImage(const swf::Surface& surface) {
    RgbaImage image;
    image.width = surface.width;
    image.height = surface.height;
    image.rgba.reserve(surface.pixels.size() * 4);
    for (const swf::Pixel p : surface.pixels) {
        const std::uint32_t a = p >> 24;
        image.rgba.push_back(unpremultiply((p >> 16) & 0xff, a));
        image.rgba.push_back(unpremultiply((p >> 8) & 0xff, a));
        image.rgba.push_back(unpremultiply(p & 0xff, a));
        image.rgba.push_back(static_cast<std::uint8_t>(a));
    }
    return image;
}

} // namespace glimmer
