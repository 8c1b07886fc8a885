/*
 * Tells a picture's format from its leading bytes and hands the whole file to the matching
 * decoder. The file name or a declared type plays no part, and input with no known signature,
 * empty input included, ends in a ReadError.
 */
#include "swf/format/ImageFile.h"

#include "swf/format/BitmapDecoding.h"
#include "swf/format/Reader.h"

#include <algorithm>
#include <initializer_list>

namespace swf {

namespace {

bool startsWith(std::span<const std::uint8_t> s, std::initializer_list<std::uint8_t> prefix) {
    // The size test must come first, because std::equal reads as many bytes from `s` as the prefix
    // holds.
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin());
}

} // namespace

ImageFormat imageFormatOf(std::span<const std::uint8_t> bytes) {
    if (startsWith(bytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}))
        return ImageFormat::Png;
    if (startsWith(bytes, {'G', 'I', 'F', '8', '7', 'a'}) ||
        startsWith(bytes, {'G', 'I', 'F', '8', '9', 'a'}))
        return ImageFormat::Gif;
    if (startsWith(bytes, {0xFF, 0xD8}))
        return ImageFormat::Jpeg;
    return ImageFormat::None;
}

Bitmap decodeImageFile(std::span<const std::uint8_t> bytes) {
    switch (imageFormatOf(bytes)) {
    case ImageFormat::Png:
        return decodePng(bytes);
    case ImageFormat::Gif:
        return decodeGif(bytes);
    case ImageFormat::Jpeg:
        // A standalone JPEG brings its own tables and has no separate alpha data, so both extra
        // inputs are empty.
        return decodeJpeg(bytes, {}, {});
    case ImageFormat::None:
        break;
    }
    throw ReadError("not a JPEG, PNG or GIF picture");
}

} // namespace swf
