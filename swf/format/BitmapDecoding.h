#pragma once
// Decoding of the bitmap tags into premultiplied pixels.

#include "swf/format/Bitmap.h"
#include "swf/format/Reader.h"

#include <cstdint>
#include <span>
#include <vector>

namespace swf {

// Inflates a zlib stream, refusing to produce more than `maxBytes`. A stream
// that breaks off yields what was decoded; `complete` tells which.
std::vector<std::uint8_t> inflateZlib(std::span<const std::uint8_t> in, std::size_t maxBytes,
                                      bool* complete = nullptr);

// The largest pixel count accepted for a bitmap made from `inputBytes` of
// data: the global cap, and no more than compression could plausibly give.
std::uint64_t pixelBudget(std::size_t inputBytes);

// DefineBitsLossless (1) and DefineBitsLossless2 (2), after the id.
Bitmap decodeLossless(Reader& r, int losslessVersion);

// A JPEG stream, optionally completed by shared tables (DefineBits) and
// followed by a zlib alpha plane (DefineBitsJPEG3/4).
Bitmap decodeJpeg(std::span<const std::uint8_t> image, std::span<const std::uint8_t> tables,
                  std::span<const std::uint8_t> zlibAlpha);

} // namespace swf
