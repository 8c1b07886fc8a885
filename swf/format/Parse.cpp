/*
 * Turns bytes or a file into a Movie or a one-line error. The file loaders read everything into
 * memory and pass it to the matching byte parser. A movie is unpacked by openContainer, its header
 * is read, and a MovieReader carries on through the tags from the same Reader position. A picture
 * takes another path: it is decoded and wrapped into a movie by movieOfPicture.
 */
#include "swf/format/Parse.h"

#include "swf/format/Container.h"
#include "swf/format/ImageFile.h"
#include "swf/format/ImageMovie.h"
#include "swf/format/MovieReader.h"
#include "swf/format/Records.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace swf {

namespace {

// Header fields after the first eight bytes: stage, rate, frame count.
constexpr std::size_t kBodyOffset = 8;

ParseResult failure(std::string error) {
    return {nullptr, std::move(error)};
}

} // namespace

// The nested try keeps two outcomes apart: a short header fails the whole parse, while trouble
// later in the tags is left to readTimeline, which records warnings and keeps the partial movie.
ParseResult parseMovie(std::span<const std::uint8_t> bytes) {
    try {
        MovieBody body = openContainer(bytes);
        if (!body.error.empty()) {
            return failure(body.error);
        }
        auto movie = std::make_shared<Movie>();
        movie->header.version = body.version;
        movie->header.compression = body.compression;
        movie->header.fileLength = body.fileLength;
        movie->warnings = std::move(body.warnings);
        // The Reader only views body.bytes, so body has to stay alive until readTimeline returns.
        Reader r(body.bytes);
        try {
            movie->header.stage = readRect(r);
            movie->header.frameRate = r.u16();
            movie->header.frameCount = r.u16();
        } catch (const ReadError&) {
            return failure("movie header is truncated");
        }
        movie->timeline.headerFrameCount = movie->header.frameCount;
        MovieReader reader(*movie, bytes.size());
        reader.readTimeline(r, movie->timeline, true, kBodyOffset);
        return {std::move(movie), {}};
    } catch (const std::bad_alloc&) {
        return failure("out of memory while reading the movie");
    } catch (const std::length_error&) {
        // Containers throw length_error when asked for more than their maximum size, so it is
        // reported like bad_alloc.
        return failure("out of memory while reading the movie");
    }
}

namespace {

// The whole file, or an error saying why not.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path,
                                                       std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot open " + path.string() + ": " + ec.message();
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxMovieBytes) {
        error = path.string() + " is larger than a movie may be";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank since file_size gives a short count and is refused; an empty file passes
    // with 0 == 0 and is left for the parser to judge.
    if (static_cast<std::uint64_t>(in.gcount()) != size) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    return bytes;
}

} // namespace

ParseResult loadMovieFile(const std::filesystem::path& path) {
    std::string error;
    const auto bytes = readWholeFile(path, error);
    return bytes ? parseMovie(*bytes) : failure(error);
}

ParseResult parseContent(std::span<const std::uint8_t> bytes) {
    if (imageFormatOf(bytes) == ImageFormat::None)
        return parseMovie(bytes);
    try {
        Bitmap picture = decodeImageFile(bytes);
        return {std::make_shared<Movie>(
                    movieOfPicture(std::move(picture), static_cast<std::uint32_t>(bytes.size()))),
                {}};
    } catch (const ReadError& e) {
        return failure(e.what());
    } catch (const std::bad_alloc&) {
        return failure("out of memory while reading the picture");
    }
}

ParseResult loadContentFile(const std::filesystem::path& path) {
    std::string error;
    const auto bytes = readWholeFile(path, error);
    return bytes ? parseContent(*bytes) : failure(error);
}

} // namespace swf
