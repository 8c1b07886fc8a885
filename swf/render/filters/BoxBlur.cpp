#include "swf/render/filters/BoxBlur.h"

#include <algorithm>
#include <cmath>

namespace swf::render {

namespace {

// A box of `size` pixels: weight 255 on the middle 2 * inner + 1 pixels and
// `edge` (in 255ths, rounded down as the reference's fixed point does) on
// the one pixel beyond them on each side.
struct Box {
    int inner = 0;
    std::uint32_t edge = 0;
    double divisor = 1.0;
};

float usableSize(float size) {
    return std::isfinite(size) ? std::clamp(size, 0.0f, kMaxBlurSize) : 0.0f;
}

int usablePasses(int passes) {
    return std::clamp(passes, 0, kMaxBlurPasses);
}

bool blurs(float size) {
    return usableSize(size) > 1.0f;
}

Box boxFor(float size) {
    const double radius = (usableSize(size) - 1.0) / 2.0;
    const double inner = std::ceil(radius) - 1.0;
    Box box;
    box.inner = static_cast<int>(inner);
    box.edge = static_cast<std::uint32_t>(std::floor((radius - inner) * 255.0));
    box.divisor = usableSize(size) * 255.0;
    return box;
}

// One pass over `count` values `stride` apart; `line` is scratch space.
void blurLine(std::uint8_t* data, int count, std::ptrdiff_t stride, const Box& box,
              std::vector<std::uint32_t>& line) {
    line.assign(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i)
        line[static_cast<std::size_t>(i)] = data[i * stride];
    auto value = [&](int i) -> std::uint32_t {
        return i < 0 || i >= count ? 0 : line[static_cast<std::size_t>(i)];
    };
    // Sum of the middle pixels around i, kept as the window slides.
    std::uint64_t middle = 0;
    for (int i = -box.inner; i <= box.inner; ++i)
        middle += value(i);
    for (int i = 0; i < count; ++i) {
        const std::uint64_t sum =
            middle * 255 + (value(i - box.inner - 1) + value(i + box.inner + 1)) * box.edge;
        data[i * stride] = static_cast<std::uint8_t>(
            std::min(255.0, std::floor(static_cast<double>(sum) / box.divisor)));
        middle += value(i + box.inner + 1);
        middle -= value(i - box.inner);
    }
}

void blurChannel(std::uint8_t* data, int width, int height, std::ptrdiff_t step, float sizeX,
                 float sizeY, int passes) {
    std::vector<std::uint32_t> line;
    for (int pass = 0; pass < usablePasses(passes); ++pass) {
        if (blurs(sizeX)) {
            const Box box = boxFor(sizeX);
            for (int y = 0; y < height; ++y)
                blurLine(data + static_cast<std::ptrdiff_t>(y) * width * step, width, step, box,
                         line);
        }
        if (blurs(sizeY)) {
            const Box box = boxFor(sizeY);
            for (int x = 0; x < width; ++x)
                blurLine(data + x * step, height, width * step, box, line);
        }
    }
}

} // namespace

int boxReach(float size) {
    if (!blurs(size))
        return 0;
    const Box box = boxFor(size);
    return box.inner + (box.edge > 0 ? 1 : 0);
}

int blurReach(float size, int passes) {
    return boxReach(size) * usablePasses(passes);
}

void blurPlane(AlphaPlane& plane, float sizeX, float sizeY, int passes) {
    blurChannel(plane.values.data(), plane.width, plane.height, 1, sizeX, sizeY, passes);
}

void blurSurface(Surface& surface, float sizeX, float sizeY, int passes) {
    if (surface.width <= 0 || surface.height <= 0)
        return;
    // Pixels are 0xAARRGGBB words: each byte is one channel, four apart.
    auto* bytes = reinterpret_cast<std::uint8_t*>(surface.pixels.data());
    for (int channel = 0; channel < 4; ++channel)
        blurChannel(bytes + channel, surface.width, surface.height, 4, sizeX, sizeY, passes);
    // Rounding each channel down on its own may leave colour above alpha.
    for (Pixel& p : surface.pixels) {
        const Pixel a = p >> 24;
        const Pixel r = std::min((p >> 16) & 0xff, a);
        const Pixel g = std::min((p >> 8) & 0xff, a);
        const Pixel b = std::min(p & 0xff, a);
        p = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

AlphaPlane alphaPlaneOf(const Surface& surface) {
    AlphaPlane plane(surface.width, surface.height);
    for (std::size_t i = 0; i < surface.pixels.size(); ++i)
        plane.values[i] = static_cast<std::uint8_t>(surface.pixels[i] >> 24);
    return plane;
}

} // namespace swf::render
