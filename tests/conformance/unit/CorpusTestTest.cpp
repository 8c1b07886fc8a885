/*
 * Checks how a test.toml becomes a CorpusTest and that the real corpus can be read throughout. The
 * first three tests use descriptors written to the temporary directory by writeTest, or a folder
 * that should not exist; the last walks the corpus itself and is skipped where that is absent.
 */
#include "tests/conformance/lib/CorpusTest.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace glimmer::conformance;
namespace fs = std::filesystem;

namespace {

// Folders stay behind after a run; the next run reuses them and truncates the old descriptor, so
// each test needs its own name. The temporary stream closes at the end of its statement, before
// the caller reads the file.
fs::path writeTest(const std::string& name, const std::string& toml) {
    const fs::path dir = fs::temp_directory_path() / "glimmer_corpus_test" / name;
    fs::create_directories(dir);
    std::ofstream(dir / "test.toml") << toml;
    return dir;
}

// The quotes in "output.02" matter: they keep the dot inside one key instead of starting another
// level. That image is described both by a dotted key and by [[checks]] tables, which must end up
// in the same entry.
TEST(CorpusTest, ReadsIterationsImagesAndOptions) {
    const fs::path dir = writeTest("full", R"(num_ticks = 12
image_comparisons."output.02".trigger = 2
[image_comparisons.output]
tolerance = 3
max_outliers = 7
[[image_comparisons."output.02".checks]]
tolerance = 40
[[image_comparisons."output.02".checks]]
max_outliers = 10
[player_options]
with_renderer = { optional = false, quality = "low" }
viewport_dimensions = { width = 200, height = 150, scale_factor = 1 }
)");
    CorpusTest test;
    std::string error;
    ASSERT_TRUE(readCorpusTest(dir, "suite/full", test, error)) << error;
    EXPECT_EQ(test.iterations, 12);
    EXPECT_TRUE(test.countsTicks);
    EXPECT_EQ(test.quality, "low");
    ASSERT_TRUE(test.viewport);
    EXPECT_EQ(*test.viewport, std::make_pair(200, 150));
    ASSERT_EQ(test.images.size(), 2u);
    // Picks the images by name, so the test does not depend on the order in which the reader lists
    // them.
    const auto& output = test.images[0].name == "output" ? test.images[0] : test.images[1];
    const auto& second = test.images[0].name == "output" ? test.images[1] : test.images[0];
    // This image names no trigger, so it falls back to the last iteration.
    EXPECT_EQ(output.trigger.kind, ImageTrigger::Kind::LastIteration);
    // Limits written directly in the image's table count as one check.
    ASSERT_EQ(output.checks.size(), 1u);
    EXPECT_EQ(output.checks[0].tolerance, 3);
    EXPECT_EQ(output.checks[0].maxOutliers, 7);
    EXPECT_EQ(second.trigger.kind, ImageTrigger::Kind::Iteration);
    EXPECT_EQ(second.trigger.iteration, 2);
    // Each [[checks]] header adds a check, in file order: tolerance 40 first, then 10 outliers.
    ASSERT_EQ(second.checks.size(), 2u);
    EXPECT_EQ(second.checks[0].tolerance, 40);
    EXPECT_EQ(second.checks[1].maxOutliers, 10);
    EXPECT_EQ(test.expectedImage(second), dir / "output.02.expected.png");
}

TEST(CorpusTest, DefaultsAndKnownFailures) {
    const fs::path dir = writeTest("defaults", R"(num_frames = 3
known_failure = true
[image_comparisons.output]
known_failure = true
trigger = "fs_command"
)");
    CorpusTest test;
    std::string error;
    ASSERT_TRUE(readCorpusTest(dir, "x", test, error)) << error;
    EXPECT_EQ(test.iterations, 3);
    // Only num_ticks turns tick counting on; num_frames sets the iterations alone.
    EXPECT_FALSE(test.countsTicks);
    EXPECT_EQ(test.quality, "high");
    EXPECT_TRUE(test.knownFailure);
    ASSERT_EQ(test.images.size(), 1u);
    EXPECT_TRUE(test.images[0].knownFailure);
    EXPECT_EQ(test.images[0].trigger.kind, ImageTrigger::Kind::FsCommand);
    EXPECT_EQ(test.images[0].checks[0].tolerance, 0);
}

TEST(CorpusTest, ABrokenDescriptorIsAnErrorNamingTheFile) {
    CorpusTest test;
    std::string error;
    // The key has no value, so parsing must fail.
    EXPECT_FALSE(readCorpusTest(writeTest("broken", "num_frames = \n"), "b", test, error));
    EXPECT_NE(error.find("test.toml"), std::string::npos);
    EXPECT_FALSE(readCorpusTest(fs::temp_directory_path() / "glimmer_no_such", "n", test, error));
}

TEST(CorpusTest, FindsEveryTestFolderOfTheCorpus) {
    const fs::path corpus = fs::path(GLIMMER_CORPUS_DIR) / "ruffle-visual";
    // Skipping lets the remaining tests pass on a machine without the corpus.
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "corpus not found at " << corpus;
    const auto tests = findCorpusTests(corpus, "ruffle-visual");
    // An exact count, to be updated whenever test folders are added or removed.
    EXPECT_EQ(tests.size(), 136u);
    for (const auto& [name, folder] : tests) {
        CorpusTest test;
        std::string error;
        EXPECT_TRUE(readCorpusTest(folder, name, test, error)) << error;
        EXPECT_FALSE(test.images.empty()) << name;
    }
}

} // namespace
