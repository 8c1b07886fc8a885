// Replays every input the fuzz target once failed on. Each must now load or be
// refused cleanly, play and render without a fault (the sanitizer builds catch
// what a plain build would not).

#include "fuzz/PlayAndRender.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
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

TEST(FuzzRegressions, EveryKeptInputPlaysAndRendersWithoutFault) {
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(kRegressions)) {
        if (entry.path().extension() != ".swf")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const auto bytes = readAll(entry.path());
        ASSERT_FALSE(bytes.empty());
        glimmer::fuzz::playAndRender(bytes);
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no inputs found in " << kRegressions;
}

} // namespace
