/*
 * Decodes a PNG held in memory through libpng's simplified API and premultiplies it into a Bitmap.
 * The header is read first, so the dimensions can be checked before the RGBA buffer is allocated;
 * failures at either stage become a ReadError carrying libpng's message.
 */
#include "swf/format/ImageFile.h"
#include "swf/format/Reader.h"

#include <png.h>
#include <string>
#include <vector>

namespace swf {

namespace {

// Truncated, as the reference player premultiplies picture files.
std::uint32_t premultipliedPixel(const std::uint8_t* rgba) {
    const std::uint32_t a = rgba[3];
    // Alpha 128 with colour 201 gives 25728 / 255 = 100, where rounding to nearest would give 101.
    auto mul = [a](std::uint8_t c) { return c * a / 255; };
    return (a << 24) | (mul(rgba[0]) << 16) | (mul(rgba[1]) << 8) | mul(rgba[2]);
}

// Frees the reader's state on every way out.
struct PngImage {
    png_image image{};
    // libpng requires the version to be set and the other fields zeroed before reading begins.
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

} // namespace

Bitmap decodePng(std::span<const std::uint8_t> bytes) {
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size()))
        throw ReadError(std::string("PNG: ") + png.image.message);
    const std::uint64_t width = png.image.width;
    const std::uint64_t height = png.image.height;
    if (width == 0 || height == 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
        width * height > kMaxBitmapPixels)
        throw ReadError("PNG: " + std::to_string(width) + "x" + std::to_string(height) +
                        " is larger than a bitmap may be");
    // Must be set before the finishing call, which converts the file's pixels to this layout.
    png.image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
    // A row stride of 0 means tightly packed rows, matching the buffer's width * height * 4 bytes.
    if (!png_image_finish_read(&png.image, nullptr, rgba.data(), 0, nullptr))
        throw ReadError(std::string("PNG: ") + png.image.message);
    Bitmap bmp;
    bmp.width = static_cast<int>(width);
    bmp.height = static_cast<int>(height);
    bmp.pixels.resize(static_cast<std::size_t>(width * height));
    for (std::size_t i = 0; i < bmp.pixels.size(); ++i) {
        bmp.pixels[i] = premultipliedPixel(&rgba[i * 4]);
        // One pixel that is not fully opaque is enough to mark the bitmap.
        bmp.hasAlpha = bmp.hasAlpha || rgba[i * 4 + 3] != 255;
    }
    return bmp;
}

} // namespace swf
