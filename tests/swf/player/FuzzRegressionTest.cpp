// Replays every input the fuzz targets once failed on. Each must now load or be
// refused cleanly, play and render without a fault (the sanitizer builds catch
// what a plain build would not): whole movies, and scripts run in the script
// target's fixed movie.

#include "fuzz/PlayAndRender.h"
#include "fuzz/RunScript.h"
#include "fuzz/TextInput.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// GLIMMER_TEST_DATA_DIR is <source>/tests/data.
const fs::path kRegressions =
    fs::path(GLIMMER_TEST_DATA_DIR).parent_path().parent_path() / "fuzz" / "regressions";

std::vector<std::uint8_t> readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Feeds every file of `folder` ending in `extension` to `replay`; how many.
template <class Replay>
int replayEach(const fs::path& folder, const std::string& extension, Replay replay) {
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != extension)
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const auto bytes = readAll(entry.path());
        EXPECT_FALSE(bytes.empty());
        replay(bytes);
        ++replayed;
    }
    return replayed;
}

TEST(FuzzRegressions, EveryKeptInputPlaysAndRendersWithoutFault) {
    const int replayed =
        replayEach(kRegressions, ".swf", [](const std::vector<std::uint8_t>& bytes) {
            glimmer::fuzz::playAndRender(bytes);
        });
    EXPECT_GT(replayed, 0) << "no inputs found in " << kRegressions;
}

TEST(FuzzRegressions, EveryKeptScriptRunsWithoutFault) {
    const fs::path folder = kRegressions / "script";
    const int replayed = replayEach(folder, ".actions", [](const std::vector<std::uint8_t>& bytes) {
        glimmer::fuzz::runScript(bytes);
    });
    EXPECT_GT(replayed, 0) << "no inputs found in " << folder;
}

// The text target's modes on inputs of each kind: a sheet with HTML, and
// font tags cut short or made of noise.
TEST(FuzzRegressions, TheTextTargetTakesSheetsHtmlAndBrokenFonts) {
    const std::string html = std::string(1, '\0') + "p{color:#F00;display:none}.a{font-size:9}" +
                             std::string(1, '\0') + "<p class='a'>x<li>y</li></p><note>z";
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {html.begin(), html.end()},
        {1, 0xFF, 0xFF, 0x10, 0x00},                         // DefineFont, offsets past the end
        {2, 0x00, 0x00, 0x8C, 0x01, 3, 'A', 'b', 'c', 0x05}, // DefineFont2, glyphs missing
        {3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    for (const auto& input : inputs)
        glimmer::fuzz::runText(input);
}

} // namespace
