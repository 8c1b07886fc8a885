/*
 * Moves RGBA pixels between memory and PNG files through libpng's simplified API. Both functions
 * start from blankImage, describe the pixels as 8-bit RGBA with tightly packed rows, and turn
 * libpng's own message into an error prefixed with the path.
 */
#include "tools/png/PngFile.h"

#include <cstring>
#include <png.h>

namespace glimmer {

namespace {

png_image blankImage() {
    png_image image;
    // libpng expects the structure zeroed, with its version set, before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    return image;
}

} // namespace

bool readPng(const std::string& path, RgbaImage& out, std::string& error) {
    png_image image = blankImage();
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    // Set between begin and finish: it selects the conversion libpng makes and is what
    // PNG_IMAGE_SIZE computes from. A 2 by 3 image needs 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    RgbaImage result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    // Handed over after the last step that can fail, so the caller's image survives an error.
    out = std::move(result);
    return true;
}

bool writePng(const std::string& path, const RgbaImage& image, std::string& error) {
    // libpng gets a bare pointer and would read past a short buffer. The factors are widened
    // before multiplying, so large sizes don't overflow int.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        error = path + ": image has no pixels or a wrong pixel count";
        return false;
    }
    png_image header = blankImage();
    header.width = static_cast<png_uint_32>(image.width);
    header.height = static_cast<png_uint_32>(image.height);
    header.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&header, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        error = path + ": " + header.message;
        png_image_free(&header);
        return false;
    }
    return true;
}

} // namespace glimmer
