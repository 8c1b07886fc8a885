// Picture files (PNG, GIF, JPEG) as clips load them and as DefineBitsJPEG2
// may carry them: decoded to premultiplied pixels, or refused with a reason.

#include "swf/format/ImageFile.h"

#include "swf/format/Parse.h"
#include "swf/format/Reader.h"
#include "tests/swf/PictureFixture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using namespace swf;

namespace {

// 2x2: red, half-transparent blue / green, transparent.
const std::vector<std::uint8_t>& kPng = test::kTwoByTwoPng;

// 2x2 GIF89a: red, blue / green, and the transparent colour.
const std::vector<std::uint8_t> kGif = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x02, 0x00, 0xf1, 0x00, 0x00, 0xff, 0x00, 0x00,
    0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x03,
    0x00, 0x21, 0xff, 0x0b, 0x49, 0x6d, 0x61, 0x67, 0x65, 0x4d, 0x61, 0x67, 0x69, 0x63, 0x6b, 0x0d,
    0x67, 0x61, 0x6d, 0x6d, 0x61, 0x3d, 0x30, 0x2e, 0x34, 0x35, 0x34, 0x35, 0x35, 0x00, 0x2c, 0x00,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x02, 0x03, 0x84, 0x32, 0x05, 0x00, 0x3b};

TEST(ImageFile, PicturesDecodeToPremultipliedPixelsWithTheirTransparency) {
    struct Case {
        const char* name;
        const std::vector<std::uint8_t>& bytes;
        ImageFormat format;
        std::vector<std::uint32_t> pixels;
    };
    // Pixels are 32-bit words with alpha in the top byte and blue in the lowest. Premultiplying
    // scales full blue by the alpha of 0x80, so it is stored as 0x80 too, and a fully transparent
    // pixel becomes 0 whatever its colour was.
    const Case cases[] = {
        {"png", kPng, ImageFormat::Png, {0xFFFF0000u, 0x80000080u, 0xFF00FF00u, 0u}},
        {"gif", kGif, ImageFormat::Gif, {0xFFFF0000u, 0xFF0000FFu, 0xFF00FF00u, 0u}},
    };
    for (const Case& c : cases) {
        // Names the picture in any failure inside the loop, since both cases run through the same
        // lines.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(imageFormatOf(c.bytes), c.format);
        const Bitmap bmp = decodeImageFile(c.bytes);
        EXPECT_EQ(bmp.width, 2);
        EXPECT_EQ(bmp.height, 2);
        EXPECT_EQ(bmp.pixels, c.pixels);
        EXPECT_TRUE(bmp.hasAlpha);
    }
}

TEST(ImageFile, BrokenPicturesAreRefusedWithAReason) {
    // Both cuts keep the signature, so the format is recognised and the decoder itself has to
    // notice that the data ends.
    const std::vector<std::uint8_t> cutPng(kPng.begin(), kPng.begin() + 60);
    const std::vector<std::uint8_t> cutGif(kGif.begin(), kGif.begin() + 20);
    const std::vector<std::uint8_t> notAPicture = {'h', 'e', 'l', 'l', 'o'};
    const std::vector<std::uint8_t> bareJpegStart = {0xFF, 0xD8, 0xFF};
    for (const auto* bytes : {&cutPng, &cutGif, &notAPicture, &bareJpegStart}) {
        // The catch is there to look at the message. An exception of another type is not caught
        // and fails the test.
        try {
            decodeImageFile(*bytes);
            ADD_FAILURE() << "decoded " << bytes->size() << " broken bytes";
        } catch (const ReadError& e) {
            EXPECT_STRNE(e.what(), "");
        }
    }
}

TEST(ImageFile, APictureLoadsAsAOneFrameMovieShowingIt) {
    const ParseResult result = parseContent(kPng);
    ASSERT_TRUE(result) << result.error;
    const Movie& movie = *result.movie;
    // A picture has no SWF header, so the version is 0, while the file length is that of the
    // picture file.
    EXPECT_EQ(movie.header.version, 0);
    EXPECT_EQ(movie.header.fileLength, kPng.size());
    // The stage is measured in twips and takes the picture's size in pixels.
    EXPECT_EQ(movie.header.stage.width(), 2 * kTwipsPerPixel);
    EXPECT_EQ(movie.header.stage.height(), 2 * kTwipsPerPixel);
    // These two sizes are asserted because the lines below index into both vectors.
    ASSERT_EQ(movie.timeline.frames.size(), 1u);
    ASSERT_EQ(movie.timeline.frames[0].tags.size(), 1u);
    // The picture is reached in steps: the placement names a shape, and the shape's bitmap fill
    // names the bitmap. A first tag of another kind makes std::get throw.
    const auto& place = std::get<PlaceObject>(movie.timeline.frames[0].tags[0]);
    const Shape* shape = movie.findAs<Shape>(place.characterId.value());
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->fills.size(), 1u);
    EXPECT_EQ(shape->fills[0].kind, FillKind::Bitmap);
    EXPECT_NE(movie.findAs<Bitmap>(shape->fills[0].bitmapId), nullptr);

    // Unlike decodeImageFile, parseContent hands the failure back in its result, and the reason
    // must name the format.
    const ParseResult broken =
        parseContent(std::vector<std::uint8_t>(kGif.begin(), kGif.begin() + 20));
    EXPECT_FALSE(broken);
    EXPECT_NE(broken.error.find("GIF"), std::string::npos) << broken.error;
}

} // namespace
