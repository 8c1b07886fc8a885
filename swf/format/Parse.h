#pragma once
// Entry points of the reader: bytes or a file in, a movie or a one-line error out.

#include "swf/format/Movie.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace swf {

// Largest uncompressed movie accepted, whatever its header claims.
inline constexpr std::uint32_t kMaxMovieBytes = 256u * 1024u * 1024u;

struct ParseResult {
    std::shared_ptr<const Movie> movie; // null on failure
    std::string error;                  // one line; empty on success

    explicit operator bool() const { return movie != nullptr; }
};

// Reads any input without crashing: a file that is not a movie, or whose
// header or compression is broken, gives an error; a body that breaks off
// gives a partial movie with warnings.
ParseResult parseMovie(std::span<const std::uint8_t> bytes);
ParseResult loadMovieFile(const std::filesystem::path& path);

// What a script may load into a clip: a movie, or a JPEG, PNG or GIF
// picture, which becomes a one-frame movie showing it.
ParseResult parseContent(std::span<const std::uint8_t> bytes);
ParseResult loadContentFile(const std::filesystem::path& path);

} // namespace swf
