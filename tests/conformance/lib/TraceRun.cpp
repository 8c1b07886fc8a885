/*
 * Builds trace tests from two folder layouts and plays one against its stored text. Both finders
 * fill the same TraceTest, so runTraceTest need not know where a test came from. While the movie
 * plays, the sink gathers its lines; they are compared only after the last iteration.
 */
#include "tests/conformance/lib/TraceRun.h"

#include "tests/conformance/lib/InputScript.h"
#include "tests/conformance/lib/Playback.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace glimmer::conformance {

namespace {

namespace fs = std::filesystem;

// The swfdec traces were recorded over the movie's first frame and ten more
// (the first iteration is the load).
constexpr int kTracePairIterations = 11;

// Binary mode leaves line endings as stored; normaliseTrace evens them out later.
bool readText(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

} // namespace

std::optional<TraceTest> traceTestOf(const CorpusTest& test) {
    const fs::path expected = test.folder / "output.txt";
    std::error_code ec;
    if (!fs::is_regular_file(expected, ec))
        return std::nullopt;
    TraceTest trace;
    trace.name = kTracePrefix + test.name;
    trace.movie = test.movie();
    trace.expected = expected;
    trace.iterations = test.iterations;
    trace.countsTicks = test.countsTicks;
    trace.tickMilliseconds = test.tickMilliseconds;
    trace.knownFailure = test.knownFailure;
    return trace;
}

std::vector<TraceTest> findTracePairs(const fs::path& folder, const std::string& label) {
    std::vector<TraceTest> found;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an empty list. The file check in the body
    // may set ec too, but increment overwrites it before the condition reads it again.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path movie = it->path();
        fs::path expected = movie;
        // Appends to the whole file name, so "a.swf" gives "a.swf.trace"; replacing the extension
        // would lose ".swf".
        expected += ".trace";
        if (movie.extension() != ".swf" || !fs::is_regular_file(expected, ec))
            continue;
        TraceTest trace;
        trace.name = kTracePrefix + label + "/" + movie.filename().string();
        trace.movie = movie;
        trace.expected = expected;
        trace.iterations = kTracePairIterations;
        found.push_back(std::move(trace));
    }
    // Directory iteration has no specified order, so sorting keeps runs comparable.
    std::sort(found.begin(), found.end(),
              [](const TraceTest& a, const TraceTest& b) { return a.name < b.name; });
    return found;
}

TraceOutcome runTraceTest(const TraceTest& test) {
    TraceOutcome outcome;
    std::string expected;
    if (!readText(test.expected, expected)) {
        outcome.error = test.expected.string() + ": cannot be read";
        return outcome;
    }
    std::string actual;
    swf::Player player;
    // Set before the movie starts, so that lines traced during the start are caught. The lambda
    // refers to `actual`, which is declared before the player and so outlives it.
    player.setTraceSink([&](std::string_view line) {
        actual += line;
        actual += '\n';
    });
    std::vector<InputEvent> events;
    if (!readInputScript(test.movie.parent_path(), events, outcome.error) ||
        !startCorpusMovie(player, test.movie, outcome.error))
        return outcome;
    InputFeed input(std::move(events));
    for (int iteration = 1; iteration <= test.iterations; ++iteration) {
        playIteration(player, iteration, test.countsTicks, test.tickMilliseconds);
        // Input follows the iteration, so its effects on playback show from the next one on.
        input.feedUntilWait(player);
    }
    outcome.expected = normaliseTrace(expected);
    outcome.actual = normaliseTrace(actual);
    // compareTrace normalises again, which changes nothing in normalised text, so firstDifference
    // also numbers the lines of the stored outputs.
    outcome.comparison = compareTrace(outcome.expected, outcome.actual);
    return outcome;
}

} // namespace glimmer::conformance
