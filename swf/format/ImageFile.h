#pragma once
// Pictures stored as whole files: JPEG, PNG and GIF, as movies load them
// into clips and as DefineBitsJPEG2 and later may carry them.

#include "swf/format/Bitmap.h"

#include <cstdint>
#include <span>

namespace swf {

enum class ImageFormat { None, Jpeg, Png, Gif };

// Which picture format `bytes` starts with, by its signature.
ImageFormat imageFormatOf(std::span<const std::uint8_t> bytes);

// Decodes a PNG (any colour type and depth) into premultiplied pixels.
// Throws ReadError for a broken file or one larger than the bitmap limits.
Bitmap decodePng(std::span<const std::uint8_t> bytes);

// Decodes the first image of a GIF (87a or 89a), its transparent colour
// made transparent. Throws ReadError as decodePng does.
Bitmap decodeGif(std::span<const std::uint8_t> bytes);

// Any of the three, by signature. Throws ReadError when it is none of them.
Bitmap decodeImageFile(std::span<const std::uint8_t> bytes);

} // namespace swf
