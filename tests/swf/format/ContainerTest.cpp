// The outer layer: signatures, stated lengths and the two compressions.

#include "swf/format/Container.h"

#include "swf/format/Parse.h"
#include "swf/writer/MovieWriter.h"

#include <gtest/gtest.h>
#include <lzma.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

// Two frames with one empty shape. The contents do not depend on `compress`, so expectSimpleMovie
// can hold every container to the same figures.
Bytes simpleMovie(bool compress) {
    swf::MovieOptions options;
    options.compress = compress;
    options.width = 320;
    options.height = 240;
    options.frameRate = 12.5;
    swf::MovieWriter w(options);
    w.setBackground({1, 2, 3, 255});
    w.place(w.defineShape(swf::Shape{}), 1);
    w.showFrame();
    w.showFrame();
    return w.bytes();
}

// The same movie with its body in the LZMA layout: compressed size, the five
// property bytes, then the raw stream.
Bytes toLzma(const Bytes& fws) {
    lzma_options_lzma opts;
    lzma_lzma_preset(&opts, 6);
    lzma_stream ls = LZMA_STREAM_INIT;
    EXPECT_EQ(lzma_alone_encoder(&ls, &opts), LZMA_OK);
    // The spare kilobyte leaves room for the coder's header and overhead, as the single
    // LZMA_FINISH call below must write the whole stream at once.
    Bytes alone(fws.size() + 1024);
    // The first 8 bytes, signature, version and stated length, stay uncompressed in every
    // container, so only what follows them is encoded.
    ls.next_in = fws.data() + 8;
    ls.avail_in = fws.size() - 8;
    ls.next_out = alone.data();
    ls.avail_out = alone.size();
    EXPECT_EQ(lzma_code(&ls, LZMA_FINISH), LZMA_STREAM_END);
    alone.resize(alone.size() - ls.avail_out);
    lzma_end(&ls);
    // alone: properties (5), size (8), data
    Bytes out{'Z', 'W', 'S', fws[3], fws[4], fws[5], fws[6], fws[7]};
    // The 13 bytes taken off are the 5 of properties and the 8 of size that the standalone format
    // puts in front. The movie layout keeps the properties, drops that size and states the
    // compressed size in 4 bytes, low byte first.
    const auto compressed = static_cast<std::uint32_t>(alone.size() - 13);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(compressed >> (8 * i)));
    }
    out.insert(out.end(), alone.begin(), alone.begin() + 5);
    out.insert(out.end(), alone.begin() + 13, alone.end());
    return out;
}

void expectSimpleMovie(const swf::ParseResult& result, swf::Compression compression) {
    // Leaves this helper when parsing failed, before the movie is dereferenced.
    ASSERT_TRUE(result) << result.error;
    const swf::Movie& m = *result.movie;
    EXPECT_EQ(m.header.compression, compression);
    EXPECT_EQ(m.header.version, 10);
    // The stage is in twips, 20 to a pixel: 320 x 240 becomes 6400 x 4800. The frame rate is 8.8
    // fixed point, so 12.5 is 12 * 256 + 128 = 3200.
    EXPECT_EQ(m.header.stage, (swf::Rect{0, 6400, 0, 4800}));
    EXPECT_EQ(m.header.frameRate, 12 * 256 + 128);
    EXPECT_DOUBLE_EQ(m.header.framesPerSecond(), 12.5);
    EXPECT_EQ(m.header.frameCount, 2);
    EXPECT_EQ(m.timeline.frames.size(), 2u);
    EXPECT_TRUE(m.timeline.hasEndTag);
    EXPECT_TRUE(m.attributes.present);
    EXPECT_EQ(m.backgroundColor, (swf::Rgba{1, 2, 3, 255}));
    EXPECT_NE(m.findAs<swf::Shape>(1), nullptr);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(m.warnings.empty()) << m.warnings.front();
}

} // namespace

TEST(Container, ReadsUncompressedZlibAndLzmaBodiesAlike) {
    expectSimpleMovie(swf::parseMovie(simpleMovie(false)), swf::Compression::None);
    expectSimpleMovie(swf::parseMovie(simpleMovie(true)), swf::Compression::Zlib);
    expectSimpleMovie(swf::parseMovie(toLzma(simpleMovie(false))), swf::Compression::Lzma);
}

TEST(Container, BadInputGivesAOneLineError) {
    Bytes badLzmaProperties = toLzma(simpleMovie(false));
    // Byte 12 is the first property byte: 8 bytes of header and 4 of compressed size come before
    // it.
    badLzmaProperties[12] = 0xFF; // lc/lp/pb byte out of range
    Bytes corruptZlib = simpleMovie(true);
    // The header is left whole, so the file is still taken for a zlib movie and fails in
    // decompression, not at its signature.
    std::fill(corruptZlib.begin() + 8, corruptZlib.end(), 0xAB);
    const struct {
        const char* name;
        Bytes bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "file is empty"},
        {"short", bytesOf("FWS"), "file is too short to be a movie"},
        {"text", bytesOf("This is not a movie at all"), "not a movie file"},
        {"header cut", Bytes{'F', 'W', 'S', 8, 9, 0, 0, 0, 0x50}, "movie header is truncated"},
        {"lzma header cut", Bytes{'Z', 'W', 'S', 13, 100, 0, 0, 0, 1, 0, 0},
         "LZMA-compressed movie is too short"},
        {"lzma properties", badLzmaProperties, "LZMA properties of the movie are invalid"},
        {"zlib garbage", corruptZlib, "cannot be decompressed"},
    };
    for (const auto& c : cases) {
        const auto result = swf::parseMovie(c.bytes);
        EXPECT_FALSE(result) << c.name;
        // Each expected text is only a part of the message, which may say more around it.
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}

TEST(Container, StatedLengthCapsTheDecompressedBody) {
    // A kilobyte of zeros compresses to a few bytes; a stated length of 40
    // must stop the inflation at 32 body bytes whatever follows.
    Bytes zeros(1 << 20, 0);
    const Bytes packed = swf::zlibCompress(zeros);
    // The stated length counts the 8 header bytes too, so 40 leaves 32 for the body.
    Bytes file{'C', 'W', 'S', 10, 40, 0, 0, 0};
    file.insert(file.end(), packed.begin(), packed.end());
    const swf::MovieBody body = swf::openContainer(file);
    // Stopping at the stated length is no error, even with much of the stream still unread.
    EXPECT_TRUE(body.error.empty());
    EXPECT_EQ(body.bytes.size(), 32u);
}

TEST(Container, ShorterStatedLengthCutsAnUncompressedFile) {
    Bytes movie = simpleMovie(false);
    // Cut just before the second ShowFrame: the frame after it is lost.
    const std::size_t end = movie.size() - 4;
    // The last four bytes are the second ShowFrame, 0x40 0x00, and the End tag, 0x00 0x00, each a
    // two-byte header without a body. This check guards that layout should simpleMovie change.
    ASSERT_EQ(movie[end], 0x40); // ShowFrame header, low byte
    // Only the stated length changes and the bytes stay in place, so the reader has to obey the
    // length, not the file's size. Two bytes are enough for a movie this small.
    movie[4] = static_cast<std::uint8_t>(end);
    movie[5] = static_cast<std::uint8_t>(end >> 8);
    const auto result = swf::parseMovie(movie);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.movie->timeline.frames.size(), 1u);
    // The End tag lay beyond the cut as well. The movie still parses, with its first frame and a
    // warning.
    EXPECT_FALSE(result.movie->timeline.hasEndTag);
    EXPECT_FALSE(result.movie->warnings.empty());
}

TEST(Container, TruncatedCompressedBodyGivesAPartialMovie) {
    Bytes movie = simpleMovie(true);
    // A zlib stream ends in a 4-byte checksum, so taking 6 bytes also cuts into the compressed
    // data itself.
    movie.resize(movie.size() - 6);
    const auto result = swf::parseMovie(movie);
    ASSERT_TRUE(result) << result.error;
    EXPECT_FALSE(result.movie->warnings.empty());
}

TEST(Container, MissingFileGivesAnError) {
    // A file that cannot be opened is reported in the result like a parse error, so callers need
    // just one check.
    const auto result = swf::loadMovieFile("/nonexistent/dir/movie.swf");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("cannot open"), std::string::npos);
}
