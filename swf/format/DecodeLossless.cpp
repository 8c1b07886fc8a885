/*
 * Turns a zlib-compressed lossless bitmap into premultiplied pixels packed as 0xAARRGGBB.
 * decodeLossless reads the header, refuses oversized bitmaps before inflating anything, and passes
 * the inflated bytes to one of three layout decoders. Those decoders index the data without bounds
 * checks, relying on the earlier comparison with expectedBytes, so the size formulas there and the
 * strides in the decoders must change together. They append pixels row by row and therefore need a
 * Bitmap whose pixel list starts empty.
 */
#include "swf/format/BitmapDecoding.h"

#include <algorithm>
#include <string>

namespace swf {

namespace {

// Adding 127 before the division rounds to nearest: alpha 128 and colour 201 give (25728 + 127) /
// 255 = 101. With alpha 255 the colour comes back unchanged, which the opaque formats rely on.
std::uint32_t premultiplied(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto mul = [a](std::uint8_t c) { return static_cast<std::uint32_t>((c * a + 127) / 255); };
    return (std::uint32_t{a} << 24) | (mul(r) << 16) | (mul(g) << 8) | mul(b);
}

// Stored already premultiplied; a colour above its alpha is clamped so the
// pixel stays valid.
std::uint32_t storedPremultiplied(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // With alpha 100, a stored colour of 180 becomes 100 while one of 60 stays 60.
    auto clampToAlpha = [a](std::uint8_t c) { return static_cast<std::uint32_t>(std::min(c, a)); };
    return (std::uint32_t{a} << 24) | (clampToAlpha(r) << 16) | (clampToAlpha(g) << 8) |
           clampToAlpha(b);
}

// Rounds a row length up to a multiple of four: 5 bytes take 8, and 8 stay 8.
std::size_t paddedRow(std::size_t bytes) {
    return (bytes + 3) & ~std::size_t{3};
}

struct LosslessHeader {
    int version = 1;
    std::uint8_t format = 0;
    int width = 0;
    int height = 0;
    std::size_t paletteSize = 0;
};

// The palette comes first and is not padded; rows of formats 3 and 4 are padded, while format 5
// rows are multiples of four already. Three 15-bit pixels take 6 bytes, padded to 8 per row. An
// unknown format throws here, before any data is inflated.
std::size_t expectedBytes(const LosslessHeader& h) {
    const auto w = static_cast<std::size_t>(h.width);
    const auto rows = static_cast<std::size_t>(h.height);
    switch (h.format) {
    case 3:
        return h.paletteSize * (h.version >= 2 ? 4 : 3) + paddedRow(w) * rows;
    case 4:
        return paddedRow(w * 2) * rows;
    case 5:
        return w * 4 * rows;
    default:
        throw ReadError("unknown lossless bitmap format " + std::to_string(h.format));
    }
}

void decodeColormapped(const LosslessHeader& h, const std::vector<std::uint8_t>& data,
                       Bitmap& bmp) {
    // Version 2 palette entries are RGBA, with alpha last, unlike the alpha-first pixels in
    // decodeArgb.
    const std::size_t entry = h.version >= 2 ? 4 : 3;
    std::vector<std::uint32_t> palette(h.paletteSize);
    for (std::size_t i = 0; i < h.paletteSize; ++i) {
        const std::uint8_t* p = &data[i * entry];
        palette[i] = h.version >= 2 ? storedPremultiplied(p[3], p[0], p[1], p[2])
                                    : premultiplied(255, p[0], p[1], p[2]);
    }
    const std::size_t stride = paddedRow(static_cast<std::size_t>(h.width));
    const std::uint8_t* indices = data.data() + h.paletteSize * entry;
    for (int y = 0; y < h.height; ++y) {
        for (int x = 0; x < h.width; ++x) {
            const std::uint8_t index =
                indices[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)];
            // An index past the palette reads as transparent black.
            bmp.pixels.push_back(index < palette.size() ? palette[index] : 0u);
        }
    }
}

void decodeRgb15(const LosslessHeader& h, const std::vector<std::uint8_t>& data, Bitmap& bmp) {
    const std::size_t stride = paddedRow(static_cast<std::size_t>(h.width) * 2);
    // Repeats the top three bits at the bottom so that five bits span the full range: 31 becomes
    // 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
    auto expand = [](unsigned v) { return static_cast<std::uint8_t>((v << 3) | (v >> 2)); };
    for (int y = 0; y < h.height; ++y) {
        for (int x = 0; x < h.width; ++x) {
            const std::uint8_t* p =
                &data[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 2];
            const unsigned v = (unsigned{p[0]} << 8) | p[1]; // big-endian UB[16]
            bmp.pixels.push_back(
                premultiplied(255, expand((v >> 10) & 31), expand((v >> 5) & 31), expand(v & 31)));
        }
    }
}

void decodeArgb(const LosslessHeader& h, const std::vector<std::uint8_t>& data, Bitmap& bmp) {
    const std::size_t count =
        static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &data[i * 4];
        // Below version 2 the first byte of each pixel is skipped and the pixel is made opaque.
        bmp.pixels.push_back(h.version >= 2 ? storedPremultiplied(p[0], p[1], p[2], p[3])
                                            : premultiplied(255, p[1], p[2], p[3]));
    }
}

} // namespace

Bitmap decodeLossless(Reader& r, int losslessVersion) {
    LosslessHeader h;
    h.version = losslessVersion;
    h.format = r.u8();
    h.width = r.u16();
    h.height = r.u16();
    if (h.format == 3) {
        // The byte holds the last index, so 0 means one colour and 255 means 256.
        h.paletteSize = std::size_t{r.u8()} + 1;
    }
    // This keeps the fixed alpha of 255 in decodeRgb15 consistent with hasAlpha, which is set from
    // the version alone.
    if (h.format == 4 && losslessVersion >= 2) {
        throw ReadError("15-bit pixels are not allowed with alpha");
    }
    const auto compressed = r.rest();
    const std::uint64_t pixels = std::uint64_t(h.width) * std::uint64_t(h.height);
    if (h.width > kMaxBitmapSide || h.height > kMaxBitmapSide ||
        pixels > pixelBudget(compressed.size())) {
        throw ReadError("bitmap of " + std::to_string(h.width) + "x" + std::to_string(h.height) +
                        " is larger than allowed");
    }
    const std::size_t need = expectedBytes(h);
    const auto data = inflateZlib(compressed, need);
    if (data.size() < need) {
        throw ReadError("bitmap data is shorter than its size needs");
    }
    Bitmap bmp;
    bmp.width = h.width;
    bmp.height = h.height;
    bmp.hasAlpha = losslessVersion >= 2;
    bmp.pixels.reserve(static_cast<std::size_t>(pixels));
    if (h.format == 3) {
        decodeColormapped(h, data, bmp);
    } else if (h.format == 4) {
        decodeRgb15(h, data, bmp);
    } else {
        // Format 5 is what remains, as expectedBytes has thrown for anything else.
        decodeArgb(h, data, bmp);
    }
    return bmp;
}

} // namespace swf
