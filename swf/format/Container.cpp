/*
 * Checks a movie file's signature, reads its version and stated length, and produces the
 * uncompressed body that follows the header. The first signature byte selects a plain copy, zlib
 * or LZMA, and each path fills the same MovieBody. The stated length bounds the output on every
 * path but is never taken on trust, being capped by fixed limits as well. A body that breaks off
 * early is kept with a warning, while an error means there is nothing usable. The helpers index
 * the header freely, so openContainer must check the file's size before calling them.
 */
#include "swf/format/Container.h"

#include "swf/format/BitmapDecoding.h"
#include "swf/format/Parse.h"

#include <algorithm>
#include <lzma.h>

namespace swf {

namespace {

constexpr std::size_t kHeaderBytes = 8;
// Deflate cannot expand beyond about 1032 to 1.
constexpr std::size_t kMaxDeflateRatio = 1040;
// The LZMA decoder may not claim more than this for its dictionary.
constexpr std::uint64_t kLzmaMemoryLimit = 512ull * 1024 * 1024;

// The caller guarantees four bytes from `at` on.
std::uint32_t readLe32(std::span<const std::uint8_t> s, std::size_t at) {
    return std::uint32_t{s[at]} | (std::uint32_t{s[at + 1]} << 8) |
           (std::uint32_t{s[at + 2]} << 16) | (std::uint32_t{s[at + 3]} << 24);
}

// The uncompressed body size to aim for: the stated one, within reason.
std::size_t bodyLimit(std::uint32_t fileLength) {
    // The stated length counts the header too. Comparing first keeps the unsigned subtraction from
    // wrapping: a length of 5 gives 0, not about four billion.
    const std::uint32_t stated = fileLength > kHeaderBytes ? fileLength - kHeaderBytes : 0;
    return std::min<std::size_t>(stated, kMaxMovieBytes);
}

void openZlib(std::span<const std::uint8_t> file, MovieBody& body) {
    const auto data = file.subspan(kHeaderBytes);
    // The output is also bounded by what the input could expand to, so 100 compressed bytes allow
    // at most 104064 whatever the header states. The extra 64 leaves room for very short streams.
    const std::size_t limit =
        std::min(bodyLimit(body.fileLength), data.size() * kMaxDeflateRatio + 64);
    bool complete = false;
    body.bytes = inflateZlib(data, limit, &complete);
    if (body.bytes.empty()) {
        body.error = "zlib-compressed movie body cannot be decompressed";
    } else if (!complete && body.bytes.size() < limit) {
        body.warnings.push_back("compressed body breaks off after " +
                                std::to_string(body.bytes.size()) + " bytes");
    }
}

void openLzma(std::span<const std::uint8_t> file, MovieBody& body) {
    // After the header: compressed length (4), LZMA properties (5), raw data.
    if (file.size() < kHeaderBytes + 9) {
        body.error = "LZMA-compressed movie is too short for its header";
        return;
    }
    // Rebuild the classic header (properties and a 64-bit size) the alone
    // decoder understands.
    std::vector<std::uint8_t> stream(file.begin() + 12, file.begin() + 17);
    // The alone header is the 5 property bytes followed by this size in 8 little-endian bytes. The
    // compressed length at offsets 8 to 11 has no place in it and is skipped.
    const std::uint64_t size = bodyLimit(body.fileLength);
    for (int i = 0; i < 8; ++i) {
        stream.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    }
    stream.insert(stream.end(), file.begin() + 17, file.end());

    lzma_stream ls = LZMA_STREAM_INIT;
    if (lzma_alone_decoder(&ls, kLzmaMemoryLimit) != LZMA_OK) {
        body.error = "LZMA decoder cannot start";
        return;
    }
    ls.next_in = stream.data();
    ls.avail_in = stream.size();
    lzma_ret status = LZMA_OK;
    const std::size_t limit = static_cast<std::size_t>(size);
    while (status == LZMA_OK && body.bytes.size() < limit) {
        const std::size_t before = body.bytes.size();
        // Growing by at most 1 MiB a round ties the memory used to what the decoder really
        // produces, not to the stated length.
        const std::size_t chunk = std::min<std::size_t>(limit - before, 1u << 20);
        body.bytes.resize(before + chunk);
        ls.next_out = body.bytes.data() + before;
        ls.avail_out = chunk;
        // All input is supplied up front, hence LZMA_FINISH. If it runs out early, liblzma soon
        // returns LZMA_BUF_ERROR, which ends the loop.
        status = lzma_code(&ls, LZMA_FINISH);
        // Cuts off the part of the chunk the decoder left unwritten, so the size always equals the
        // bytes decoded.
        body.bytes.resize(before + (chunk - ls.avail_out));
    }
    lzma_end(&ls);
    // These statuses reject the header itself. Other failures, such as corrupt data, fall through
    // and keep what was decoded before them.
    if (status == LZMA_MEMLIMIT_ERROR || status == LZMA_OPTIONS_ERROR ||
        status == LZMA_FORMAT_ERROR) {
        body.bytes.clear();
        body.error = "LZMA properties of the movie are invalid";
    } else if (body.bytes.empty()) {
        body.error = "LZMA-compressed movie body cannot be decompressed";
    } else if (body.bytes.size() < limit) {
        body.warnings.push_back("compressed body breaks off after " +
                                std::to_string(body.bytes.size()) + " bytes");
    }
}

} // namespace

MovieBody openContainer(std::span<const std::uint8_t> file) {
    MovieBody body;
    if (file.size() < kHeaderBytes) {
        body.error = file.empty() ? "file is empty" : "file is too short to be a movie";
        return body;
    }
    const char c0 = static_cast<char>(file[0]);
    if ((c0 != 'F' && c0 != 'C' && c0 != 'Z') || file[1] != 'W' || file[2] != 'S') {
        body.error = "not a movie file (no FWS, CWS or ZWS signature)";
        return body;
    }
    body.version = file[3];
    body.fileLength = readLe32(file, 4);
    if (c0 == 'F') {
        body.compression = Compression::None;
        // A stated length shorter than the file cuts it; a longer one (or one
        // too small to hold a header) is only noted.
        std::size_t end = std::min(file.size(), kHeaderBytes + kMaxMovieBytes);
        // With 100 bytes in the file and 60 stated, bytes 8 to 59 are kept, a body of 52.
        if (body.fileLength > kHeaderBytes && body.fileLength < end) {
            end = body.fileLength;
        }
        body.bytes.assign(file.begin() + kHeaderBytes,
                          file.begin() + static_cast<std::ptrdiff_t>(end));
        if (body.fileLength != file.size()) {
            body.warnings.push_back("header states " + std::to_string(body.fileLength) +
                                    " bytes, file has " + std::to_string(file.size()));
        }
    } else if (c0 == 'C') {
        body.compression = Compression::Zlib;
        openZlib(file, body);
    } else {
        body.compression = Compression::Lzma;
        openLzma(file, body);
    }
    return body;
}

} // namespace swf
