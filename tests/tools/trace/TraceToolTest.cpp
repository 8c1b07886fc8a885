// The trace tool, driven through its command line with movies written here.

#include "tools/trace/TraceTool.h"

#include "support/ScratchFolder.h"
#include "swf/format/ActionCodes.h"
#include "swf/writer/Actions.h"
#include "swf/writer/MovieWriter.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace glimmer;
namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Puts the program name in front, as a real command line has it, and gathers both output streams
// in memory. `argv` points into the strings of `args`, which therefore must not change once the
// loop has run.
ToolRun runTool(std::vector<std::string> args) {
    args.insert(args.begin(), "glimmerbox-trace");
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int status = runTraceTool(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

class TraceTool : public ::testing::Test {
  protected:
    // The test framework builds a new fixture for each test, so the tests do not share this folder
    // object.
    ScratchFolder scratch{"glimmer_trace_tool_"};

    // Frame 1 traces "one" and a number, frame 2 traces "two"; `stopAt2`
    // stops the movie on frame 2.
    std::string writeMovie(bool stopAt2) {
        swf::MovieWriter writer;
        writer.doAction(swf::Actions().trace("one").push({2.5}).op(swf::action::Trace).bytes());
        writer.showFrame();
        swf::Actions second;
        second.trace("two");
        if (stopAt2)
            second.stop();
        writer.doAction(second.bytes()).showFrame();
        // Separate names let one test keep both variants in the folder at once.
        const fs::path path = scratch.Root() / (stopAt2 ? "stops.swf" : "loops.swf");
        EXPECT_TRUE(writer.writeFile(path));
        return path.string();
    }
};

TEST_F(TraceTool, PrintsEveryTracedLineOfTheFramesItPlays) {
    const std::string loops = writeMovie(false);
    const std::string stops = writeMovie(true);
    // Ten frames of a two-frame movie are five rounds of frame 1 and frame 2.
    std::string tenFrames; // the default
    for (int i = 0; i < 5; ++i)
        tenFrames += "one\n2.5\ntwo\n";
    // Three frames play 1, 2 and 1 again, so the output ends with frame 1's lines. The options may
    // stand before or after the path.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{loops, "--frames", "1"}, "one\n2.5\n"},
        {{"--frames", "3", loops}, "one\n2.5\ntwo\none\n2.5\n"},
        {{loops}, tenFrames},
        {{stops}, "one\n2.5\ntwo\n"}, // a stopped movie runs no more actions
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << c.args.back();
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(TraceTool, RefusesWhatItCannotPlayWithOneLine) {
    const fs::path text = scratch.Root() / "text.swf";
    std::ofstream(text) << "plain text";
    const std::string movie = writeMovie(false);
    // Status 1 means the path could not be played, 2 that the command line was wrong. The rows
    // with options name a playable movie, which leaves the arguments as the only reason to refuse.
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{(scratch.Root() / "missing.swf").string()}, 1},
        {{text.string()}, 1},
        {{scratch.Root().string()}, 1},
        {{}, 2},
        {{movie, "--frames", "0"}, 2},
        {{movie, "--frames", "x"}, 2},
        {{movie, "--frames"}, 2},
        {{movie, "--fast"}, 2},
        {{movie, movie}, 2},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(c.args);
        // back() must not be called on an empty vector, and one row has no arguments.
        const std::string what = c.args.empty() ? "no arguments" : c.args.back();
        EXPECT_EQ(run.status, c.status) << what;
        EXPECT_EQ(run.out, "") << what;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(run.err.rfind("glimmerbox-trace: ", 0), 0u) << what << ": " << run.err;
        // The first line break must also be the last character. On empty text both sides would be
        // npos, but the prefix test above already fails then.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}

} // namespace
