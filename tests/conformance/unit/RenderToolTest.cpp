// Drives the glimmerbox-render program as a user would.

#include "tests/conformance/lib/ImageCompare.h"
#include "tools/png/PngFile.h"
#include "tools/render/RenderOptions.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace glimmer;
namespace fs = std::filesystem;

namespace {

const fs::path kScratch = fs::temp_directory_path() / "glimmer_render_tool_test";

// Runs the tool through the shell and returns its exit code, or -1 when the command did not exit
// normally. Its stderr goes to a file that the next run overwrites, so lastError() speaks only for
// the latest run. The arguments reach the shell unquoted, so paths in them must not contain
// spaces.
int runTool(const std::string& arguments) {
    fs::create_directories(kScratch);
    const std::string command = std::string(GLIMMER_RENDER_TOOL) + " " + arguments + " 2>" +
                                (kScratch / "stderr.txt").string();
    // std::system gives back a wait status and not the exit code itself, which has to be taken out
    // with the macros.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string lastError() {
    std::ifstream in(kScratch / "stderr.txt");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all;
}

TEST(RenderOptions, ReadsEveryOption) {
    // Laid out as main() receives it, with the program name first; the count of 9 passed below
    // includes that name.
    const char* argv[] = {"tool",      "a.swf", "b.png",  "--frames", "7",
                          "--quality", "low",   "--size", "320x200"};
    RenderOptions options;
    std::string error;
    ASSERT_TRUE(parseRenderOptions(9, argv, options, error)) << error;
    EXPECT_EQ(options.movie, "a.swf");
    EXPECT_EQ(options.output, "b.png");
    EXPECT_EQ(options.frames, 7);
    EXPECT_EQ(options.quality, swf::Quality::Low);
    EXPECT_EQ(options.width, 320);
    EXPECT_EQ(options.height, 200);
    // No --ms was given, so the time has to stay unset: --frames alone decides how far to play.
    EXPECT_FALSE(options.milliseconds);
}

TEST(RenderOptions, RefusesBadArgumentsWithOneLine) {
    // The rows cover too few and too many paths, a zero or non-numeric frame count, a negative
    // time, an unknown quality, a size with one part missing, an unknown option and an option
    // without its value. Read like 320x200 above, 0x10 is a width of 0 and a height of 10.
    const std::vector<std::vector<const char*>> cases = {
        {"tool"},
        {"tool", "a.swf"},
        {"tool", "a.swf", "b.png", "c"},
        {"tool", "a.swf", "b.png", "--frames", "0"},
        {"tool", "a.swf", "b.png", "--frames", "x"},
        {"tool", "a.swf", "b.png", "--ms", "-5"},
        {"tool", "a.swf", "b.png", "--quality", "best"},
        {"tool", "a.swf", "b.png", "--size", "100"},
        {"tool", "a.swf", "b.png", "--size", "0x10"},
        {"tool", "a.swf", "b.png", "--speed", "2"},
        {"tool", "a.swf", "b.png", "--frames"},
    };
    for (const auto& args : cases) {
        RenderOptions options;
        std::string error;
        EXPECT_FALSE(parseRenderOptions(static_cast<int>(args.size()), args.data(), options, error))
            << args.size();
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(RenderTool, BadInputExitsNonZeroWithAMessage) {
    std::ofstream(kScratch / "text.swf") << "plain text";
    const std::string out = (kScratch / "never.png").string();
    const std::string cases[] = {
        (kScratch / "missing.swf").string() + " " + out,
        (kScratch / "text.swf").string() + " " + out,
        kScratch.string() + " " + out,
        "only-one-argument",
    };
    for (const auto& args : cases) {
        EXPECT_NE(runTool(args), 0) << args;
        const std::string message = lastError();
        EXPECT_NE(message.find("glimmerbox-render: "), std::string::npos) << args;
        // The first line break has to be the last character, so stderr holds exactly one line. An
        // empty message would slip through, since size() - 1 then wraps round to npos; the check
        // for the program name above catches that case.
        EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
        // A run that fails must not leave an output image behind.
        EXPECT_FALSE(fs::exists(out));
    }
}

// A 2 fps movie of four frames whose reference images were taken frame by frame,
// without anti-aliasing.
TEST(RenderTool, RendersTheFrameThatFramesOrTimeReach) {
    const fs::path test = fs::path(GLIMMER_CORPUS_DIR) /
                          "ruffle-visual/from_gnash/misc-ming.all/loop/simple_loop_test";
    // Without the corpus folder the test counts as skipped, not as failed.
    if (!fs::is_directory(test))
        GTEST_SKIP() << "corpus not found at " << test;
    // Frame 1 is there at time 0 and a new frame comes every 500 ms, so 500 and 999 ms both show
    // frame 2, and 1000 ms shows frame 3, just as --frames 3 does.
    const struct {
        std::string arguments;
        std::string reference; // frameN.expected.png shows the movie's frame N + 1
    } cases[] = {
        {"--frames 3", "frame2"},
        {"--ms 500", "frame1"},
        {"--ms 999", "frame1"},
        {"--ms 1000", "frame2"},
    };
    for (const auto& c : cases) {
        const fs::path out = kScratch / "out.png";
        // With the previous case's image gone, readPng below can only see what this run wrote.
        fs::remove(out);
        ASSERT_EQ(runTool((test / "test.swf").string() + " " + out.string() + " --quality low " +
                          c.arguments),
                  0)
            << c.arguments << ": " << lastError();
        RgbaImage actual, expected;
        std::string error;
        ASSERT_TRUE(readPng(out.string(), actual, error)) << error;
        ASSERT_TRUE(readPng((test / (c.reference + ".expected.png")).string(), expected, error));
        // The check allows a channel to be off by 1, as rounding might make it, but no channel at
        // all by more.
        EXPECT_TRUE(conformance::compareImages(actual, expected, {{1, 0}}).passed()) << c.arguments;
    }
    const fs::path sized = kScratch / "sized.png";
    // The output has to take exactly the size asked for, even at a ratio as wide as 4 to 1.
    ASSERT_EQ(runTool((test / "test.swf").string() + " " + sized.string() + " --size 400x100"), 0);
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(readPng(sized.string(), image, error));
    EXPECT_EQ(image.width, 400);
    EXPECT_EQ(image.height, 100);
}

} // namespace
