/*
 * Checks PNG writing and reading through real files in a scratch folder under the system's
 * temporary directory, and the conversion of a rendered surface to plain RGBA. A round trip has to
 * return the same bytes. A failed read has to return false with a reason and leave the caller's
 * image as it was.
 */
#include "tools/png/PngFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace glimmer;

namespace {

std::filesystem::path scratch(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "glimmer_png_test";
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST(PngFile, WritesAndReadsBackEveryByte) {
    RgbaImage image;
    image.width = 3;
    image.height = 2;
    // Pixel 2 has alpha 0 but keeps the colour 80, 253, 7, so losing the colour of transparent
    // pixels on the way would show up in the comparison.
    for (int i = 0; i < 6; ++i)
        image.rgba.insert(image.rgba.end(), {std::uint8_t(i * 40), std::uint8_t(255 - i), 7,
                                             std::uint8_t(i == 2 ? 0 : 255 - i * 9)});
    std::string error;
    const auto path = scratch("round.png").string();
    ASSERT_TRUE(writePng(path, image, error)) << error;
    RgbaImage back;
    ASSERT_TRUE(readPng(path, back, error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, image.rgba);
}

TEST(PngFile, BadFilesGiveAReasonAndLeaveTheImageAlone) {
    std::ofstream(scratch("text.png")) << "not a png";
    const std::string paths[] = {scratch("missing.png").string(), scratch("text.png").string(),
                                 scratch("").string()};
    for (const auto& path : paths) {
        RgbaImage image;
        // The 9 is a marker: a reader that filled in the image before it failed would overwrite
        // it.
        image.width = 9;
        std::string error;
        EXPECT_FALSE(readPng(path, image, error)) << path;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(image.width, 9);
    }
    std::string error;
    RgbaImage wrong;
    wrong.width = 2;
    wrong.height = 2;
    // A 2 by 2 image needs 16 bytes, so a buffer of 3 has to be refused.
    wrong.rgba.resize(3);
    EXPECT_FALSE(writePng(scratch("wrong.png").string(), wrong, error));
    // The pixel data fits here; the write has to fail because the parent folder does not exist.
    EXPECT_FALSE(
        writePng(scratch("no/such/dir.png").string(), RgbaImage{1, 1, {1, 2, 3, 4}}, error));
}

TEST(PngFile, SurfacesBecomeStraightAlpha) {
    swf::Surface surface(2, 1);
    surface.pixels[0] = swf::packPixel(255, 10, 20, 30);
    // Straight colour is the stored channel times 255 divided by alpha: 64 * 255 / 128 is 127.5,
    // which rounds to 128, and 128 becomes 255.
    surface.pixels[1] = swf::packPixel(128, 64, 0, 128); // premultiplied half alpha
    const RgbaImage image = toRgbaImage(surface);
    EXPECT_EQ(image.rgba, (std::vector<std::uint8_t>{10, 20, 30, 255, 128, 0, 255, 128}));
}

} // namespace
