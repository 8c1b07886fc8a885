/*
 * Expands zlib data up to a caller's byte limit and estimates how many pixels an input of a given
 * size may plausibly decode to. Damaged or cut-off data still yields the bytes produced before the
 * fault, and `complete` tells the two outcomes apart.
 */
#include "swf/format/BitmapDecoding.h"

#include <zlib.h>

namespace swf {

std::vector<std::uint8_t> inflateZlib(std::span<const std::uint8_t> in, std::size_t maxBytes,
                                      bool* complete) {
    std::vector<std::uint8_t> out;
    if (complete) {
        *complete = false;
    }
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        return out;
    }
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(std::min<std::size_t>(in.size(), UINT32_MAX));
    int status = Z_OK;
    while (status == Z_OK && out.size() < maxBytes) {
        // Output grows by at most 1 MiB a round, so memory follows the data actually produced
        // rather than the limit.
        const std::size_t chunk = std::min<std::size_t>(maxBytes - out.size(), 1u << 20);
        const std::size_t before = out.size();
        out.resize(before + chunk);
        zs.next_out = out.data() + before;
        zs.avail_out = static_cast<uInt>(chunk);
        status = inflate(&zs, Z_NO_FLUSH);
        // Trims the part of the chunk inflate left unfilled, so the next round appends directly
        // after real data.
        out.resize(before + (chunk - zs.avail_out));
        if (status == Z_BUF_ERROR && zs.avail_in == 0) {
            break; // input ran out before the stream's end
        }
    }
    if (complete) {
        *complete = status == Z_STREAM_END;
    }
    inflateEnd(&zs);
    return out;
}

std::uint64_t pixelBudget(std::size_t inputBytes) {
    // Deflate and JPEG both stop near a thousand to one on flat images.
    const std::uint64_t plausible = (1ull << 20) + std::uint64_t{inputBytes} * 1100ull;
    // A 1000-byte input is allowed 1048576 + 1100000 = 2148576 pixels, unless the general maximum
    // is lower.
    return std::min(plausible, kMaxBitmapPixels);
}

} // namespace swf
