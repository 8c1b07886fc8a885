#pragma once
// The outer layer of a movie file: signature, version, length, compression.

#include "swf/format/Movie.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace swf {

struct MovieBody {
    std::uint8_t version = 0;
    Compression compression = Compression::None;
    std::uint32_t fileLength = 0;
    // Everything after the first eight bytes, uncompressed.
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> warnings;
    std::string error; // set when there is no usable body
};

MovieBody openContainer(std::span<const std::uint8_t> file);

} // namespace swf
