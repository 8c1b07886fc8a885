// Replays every input the fuzz targets once failed on. Each must now load or be
// refused cleanly, play and render without a fault (the sanitizer builds catch
// what a plain build would not): whole movies, and scripts run in the script
// target's fixed movie.

#include "fuzz/PlayAndRender.h"
#include "fuzz/RunScript.h"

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

} // namespace
