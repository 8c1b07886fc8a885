#pragma once
// One trace test of the corpus: a movie, the lines its scripts must trace and
// how long it plays. Corpus test folders hold them as output.txt beside
// test.swf; the swfdec folder as <file>.swf.trace beside <file>.swf.

#include "tests/conformance/lib/CorpusTest.h"
#include "tests/conformance/lib/TraceCompare.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glimmer::conformance {

// Trace tests are named after their movie with this in front, so that they
// and the image test of the same folder can be told apart.
inline constexpr const char* kTracePrefix = "trace:";

struct TraceTest {
    std::string name; // e.g. "trace:swf-corpus/swfdec-trace/children.swf"
    std::filesystem::path movie;
    std::filesystem::path expected;
    int iterations = 10;
    bool countsTicks = false;
    double tickMilliseconds = 0;
    bool knownFailure = false;
};

struct TraceOutcome {
    std::string error;    // set when the movie or the expected lines could not be read
    std::string expected; // both normalised
    std::string actual;
    TraceComparison comparison;

    bool passed() const { return error.empty() && comparison.passed(); }
};

// The trace test of a corpus test folder, when it has an output.txt; it plays
// as long as the folder's image test.
std::optional<TraceTest> traceTestOf(const CorpusTest& test);

// Every <file>.swf of `folder` that has a <file>.swf.trace beside it, in name
// order, named "trace:" + `label` + "/<file>.swf"; each plays its first
// frame and ten more.
std::vector<TraceTest> findTracePairs(const std::filesystem::path& folder,
                                      const std::string& label);

TraceOutcome runTraceTest(const TraceTest& test);

} // namespace glimmer::conformance
