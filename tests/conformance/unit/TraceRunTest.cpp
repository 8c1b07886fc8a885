// Trace tests found in corpus-shaped folders written here, and played.

#include "tests/conformance/lib/TraceRun.h"

#include "swf/format/ActionCodes.h"
#include "swf/writer/Actions.h"
#include "swf/writer/MovieWriter.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>

using namespace glimmer::conformance;
namespace fs = std::filesystem;

namespace {

// Gives a test its own folder under the temporary directory, with a random number in the name so
// that runs side by side are unlikely to share one, and removes it afterwards.
class TraceRun : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("glimmer_trace_run_" + std::to_string(std::random_device{}()));
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Frame 1 traces "one", frame 2 "two", frame 3 the number 3.
    static void writeMovie(const fs::path& path) {
        swf::MovieWriter writer;
        writer.doAction(swf::Actions().trace("one").bytes()).showFrame();
        writer.doAction(swf::Actions().trace("two").bytes()).showFrame();
        writer.doAction(swf::Actions().push({3}).op(swf::action::Trace).bytes()).showFrame();
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(writer.writeFile(path));
    }

    // A corpus test folder: test.swf, test.toml and, unless empty, output.txt.
    CorpusTest corpusTest(const std::string& name, const std::string& toml,
                          const std::string& output) {
        const fs::path folder = root_ / name;
        fs::create_directories(folder);
        writeMovie(folder / "test.swf");
        std::ofstream(folder / "test.toml") << toml;
        // Binary mode keeps line ends such as \r\n exactly as the case gives them on any platform.
        if (!output.empty())
            std::ofstream(folder / "output.txt", std::ios::binary) << output;
        CorpusTest test;
        std::string error;
        EXPECT_TRUE(readCorpusTest(folder, "suite/" + name, test, error)) << error;
        return test;
    }

    fs::path root_;
};

TEST_F(TraceRun, CorpusFoldersPlayAsLongAsTheirImageTest) {
    const struct {
        std::string toml;
        std::string output;
        int firstDifference;
    } cases[] = {
        {"num_frames = 2\n", "one\r\ntwo", 0},
        {"num_frames = 4\n", "one\ntwo\n3\none\n", 0}, // the movie loops
        {"num_frames = 1\n", "one\ntwo\n", 2},
        {"num_ticks = 2\ntick_rate = 83.34\n", "one\ntwo\n3\n", 0}, // 24 fps: two frames a tick
        {"num_frames = 3\n", "one\nthree\n", 2},
    };
    int index = 0;
    for (const auto& c : cases) {
        // Each row gets a folder of its own, t0, t1 and so on, so no file of an earlier row is
        // reused.
        const CorpusTest corpus = corpusTest("t" + std::to_string(index++), c.toml, c.output);
        const auto trace = traceTestOf(corpus);
        ASSERT_TRUE(trace);
        EXPECT_EQ(trace->name, "trace:" + corpus.name);
        const TraceOutcome outcome = runTraceTest(*trace);
        // The error is for a test that could not be run. Rows whose lines differ still have none,
        // since a difference is reported in the comparison alone.
        EXPECT_EQ(outcome.error, "");
        EXPECT_EQ(outcome.comparison.firstDifference, c.firstDifference) << c.toml;
    }
    EXPECT_FALSE(traceTestOf(corpusTest("silent", "num_frames = 1\n", ""))) << "no output.txt";
}

TEST_F(TraceRun, SwfdecPairsPlayTheFirstFrameAndTenMore) {
    writeMovie(root_ / "b.swf");
    // The movie loops after three frames, so eleven frames trace one, two, 3 three times over and
    // then one, two.
    std::string elevenFrames;
    for (int frame = 0; frame < 11; ++frame)
        elevenFrames += std::string(frame % 3 == 0 ? "one" : frame % 3 == 1 ? "two" : "3") + "\n";
    std::ofstream(root_ / "b.swf.trace") << elevenFrames;
    writeMovie(root_ / "a.swf");
    std::ofstream(root_ / "a.swf.trace") << "one\n";
    // Neither of these makes a pair: the movie has no trace file, and the trace file does not
    // belong to a movie.
    writeMovie(root_ / "no-trace.swf");
    std::ofstream(root_ / "notes.txt.trace") << "not a movie's\n";

    const auto pairs = findTracePairs(root_, "pairs");
    ASSERT_EQ(pairs.size(), 2u);
    // The pairs have to come in name order although b.swf was written first; a directory listing
    // by itself promises no order.
    EXPECT_EQ(pairs[0].name, "trace:pairs/a.swf");
    EXPECT_EQ(pairs[1].name, "trace:pairs/b.swf");
    // a.swf plays eleven frames too, so its second line, "two", has nothing to match in a trace
    // file of one line.
    EXPECT_EQ(runTraceTest(pairs[0]).comparison.firstDifference, 2);
    EXPECT_TRUE(runTraceTest(pairs[1]).passed());

    // The pairs found earlier are used again: the files are read when a test runs, so one that has
    // vanished or been spoilt since then has to give an error, not a crash or a pass.
    fs::remove(root_ / "b.swf.trace");
    EXPECT_NE(runTraceTest(pairs[1]).error, "") << "expected lines gone";
    std::ofstream(root_ / "a.swf", std::ios::trunc) << "not a movie";
    const TraceOutcome broken = runTraceTest(pairs[0]);
    EXPECT_FALSE(broken.passed());
    EXPECT_NE(broken.error, "");
}

} // namespace
