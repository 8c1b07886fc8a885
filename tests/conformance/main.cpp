// Plays the corpus tests with the engine: image tests against their reference
// images, trace tests against the lines the movies must trace.
//
//   glimmer-conformance [--corpus DIR] [--filter TEXT]... [--images-only | --trace-only]
//                       [--images DIR [--all-images]] [--show-trace NAME]
//                       [--pinned FILE] [--write-pinned FILE]
//
// Prints one line per test and the pass rates. Trace tests are named
// "trace:" and their movie: corpus folders with an output.txt (played as long
// as their image test) and swfdec-trace/<file>.swf with <file>.swf.trace (ten
// frames); they pass when every line matches, line endings aside.
// --images-only and --trace-only run one kind of test.
// Non-passing tests never make the run fail, except with --pinned: then only
// the listed tests run and every one of them must pass. --write-pinned writes
// the tests that passed as such a list; it needs both kinds. --images writes
// reference | ours | difference for each image that misses (every image with
// --all-images). --show-trace NAME prints the expected and our lines of one
// trace test ("trace:" may be left out). Exit status 77 means the corpus is
// absent and nothing ran.

#include "tests/conformance/lib/CorpusRun.h"
#include "tests/conformance/lib/ScriptedMovie.h"
#include "tests/conformance/lib/TraceRun.h"
#include "tools/png/PngFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace glimmer;
using namespace glimmer::conformance;

namespace {

constexpr int kExitSkipped = 77;
const char* const kSuites[] = {"ruffle-visual", "ruffle-visual-as3-noscript"};
// Corpus folders whose tests may carry an output.txt, and the swfdec pairs.
const char* const kTraceSuites[] = {"ruffle-visual", "swf-corpus/ruffle"};
const char* const kTracePairs = "swf-corpus/swfdec-trace";

struct Options {
    fs::path corpus = GLIMMER_CORPUS_DIR;
    std::vector<std::string> filters;
    fs::path imagesDir;
    bool allImages = false;
    fs::path pinned;
    fs::path writePinned;
    bool images = true;
    bool traces = true;
    std::string showTrace;
};

struct Tally {
    int tests = 0;
    int passed = 0;
    int images = 0;
    int passedImages = 0;
    int scripted = 0; // image tests whose movies carry scripts
    int passedScripted = 0;
    int traces = 0;
    int passedTraces = 0;
    std::vector<std::string> passing;
    std::set<std::string> seen;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--corpus" && hasValue)
            options.corpus = argv[++i];
        else if (arg == "--filter" && hasValue)
            options.filters.push_back(argv[++i]);
        else if (arg == "--images" && hasValue)
            options.imagesDir = argv[++i];
        else if (arg == "--all-images")
            options.allImages = true;
        else if (arg == "--pinned" && hasValue)
            options.pinned = argv[++i];
        else if (arg == "--write-pinned" && hasValue)
            options.writePinned = argv[++i];
        else if (arg == "--images-only")
            options.traces = false;
        else if (arg == "--trace-only")
            options.images = false;
        else if (arg == "--show-trace" && hasValue) {
            options.showTrace = argv[++i];
            if (options.showTrace.rfind(kTracePrefix, 0) != 0)
                options.showTrace = kTracePrefix + options.showTrace;
        } else {
            std::cerr << "glimmer-conformance: unknown or incomplete option '" << arg << "'\n";
            return false;
        }
    }
    if (!options.showTrace.empty()) { // that one test, whatever else was asked
        options.images = false;
        options.traces = true;
    }
    if (!options.images && !options.traces) {
        std::cerr << "glimmer-conformance: --images-only and --trace-only exclude each other\n";
        return false;
    }
    if (!options.writePinned.empty() && (!options.images || !options.traces)) {
        std::cerr << "glimmer-conformance: --write-pinned writes both kinds of test; "
                     "drop --images-only / --trace-only\n";
        return false;
    }
    return true;
}

bool isTraceTest(const std::string& name) {
    return name.rfind(kTracePrefix, 0) == 0;
}

bool readPinned(const fs::path& file, std::set<std::string>& names) {
    std::ifstream in(file);
    if (!in)
        return false;
    for (std::string line; std::getline(in, line);) {
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty() && line.front() != '#')
            names.insert(line);
    }
    return true;
}

bool selected(const std::string& name, const Options& options,
              const std::set<std::string>& pinned) {
    if (!options.showTrace.empty())
        return name == options.showTrace;
    if (!(isTraceTest(name) ? options.traces : options.images))
        return false;
    if (!options.pinned.empty() && !pinned.count(name))
        return false;
    if (options.filters.empty())
        return true;
    return std::any_of(options.filters.begin(), options.filters.end(),
                       [&](const std::string& f) { return name.find(f) != std::string::npos; });
}

void writeImages(const Options& options, const CorpusTest& test, const TestOutcome& outcome) {
    std::string stem = test.name;
    std::replace(stem.begin(), stem.end(), '/', '_');
    for (const auto& image : outcome.images) {
        if (!image.captured || (image.passed() && !options.allImages))
            continue;
        const RgbaImage diff = differenceImage(image.actual, image.expected);
        const RgbaImage sheet = sideBySide({&image.expected, &image.actual, &diff});
        std::string error;
        const fs::path out = options.imagesDir / (stem + "." + image.expectation->name + ".png");
        if (!writePng(out.string(), sheet, error))
            std::cerr << error << "\n";
    }
}

void report(const CorpusTest& test, const TestOutcome& outcome) {
    const char* mark = test.knownFailure ? " [known failure]" : "";
    if (!outcome.error.empty()) {
        std::cout << "ERROR " << test.name << mark << ": " << outcome.error << "\n";
        return;
    }
    const char* scripted = movieHasScripts(test.movie()) ? " [scripted]" : "";
    std::cout << (outcome.passed() ? "PASS  " : "MISS  ") << test.name << mark << scripted << "\n";
    if (outcome.passed())
        return;
    for (const auto& image : outcome.images)
        std::cout << "        " << image.expectation->name
                  << (image.expectation->knownFailure ? " [known failure]" : "") << ": "
                  << image.describe() << "\n";
}

void runImageTests(const Options& options, const std::set<std::string>& pinned, Tally& tally) {
    for (const char* suite : kSuites) {
        for (const auto& [name, folder] : findCorpusTests(options.corpus / suite, suite)) {
            if (!selected(name, options, pinned))
                continue;
            tally.seen.insert(name);
            CorpusTest test;
            std::string error;
            if (!readCorpusTest(folder, name, test, error)) {
                std::cout << "ERROR " << name << ": " << error << "\n";
                ++tally.tests;
                continue;
            }
            if (test.ignored || test.images.empty())
                continue;
            const TestOutcome outcome = runCorpusTest(test, !options.imagesDir.empty());
            report(test, outcome);
            if (!options.imagesDir.empty())
                writeImages(options, test, outcome);
            ++tally.tests;
            tally.images += static_cast<int>(outcome.images.size());
            for (const auto& image : outcome.images)
                tally.passedImages += image.passed() ? 1 : 0;
            const bool scripted = movieHasScripts(test.movie());
            tally.scripted += scripted ? 1 : 0;
            if (outcome.passed()) {
                ++tally.passed;
                tally.passedScripted += scripted ? 1 : 0;
                tally.passing.push_back(name);
            }
        }
    }
}

// The trace tests of the corpus folders that have an output.txt, then the
// swfdec pairs. Folders whose descriptor cannot be read are left to the image
// run, which reports them.
std::vector<TraceTest> findTraceTests(const fs::path& corpus) {
    std::vector<TraceTest> found;
    for (const char* suite : kTraceSuites) {
        for (const auto& [name, folder] : findCorpusTests(corpus / suite, suite)) {
            CorpusTest test;
            std::string error;
            if (!readCorpusTest(folder, name, test, error) || test.ignored)
                continue;
            if (auto trace = traceTestOf(test))
                found.push_back(std::move(*trace));
        }
    }
    for (auto& trace : findTracePairs(corpus / kTracePairs, kTracePairs))
        found.push_back(std::move(trace));
    return found;
}

void reportTrace(const TraceTest& test, const TraceOutcome& outcome) {
    const char* mark = test.knownFailure ? " [known failure]" : "";
    if (!outcome.error.empty())
        std::cout << "ERROR " << test.name << mark << ": " << outcome.error << "\n";
    else if (outcome.passed())
        std::cout << "PASS  " << test.name << mark << "\n";
    else
        std::cout << "MISS  " << test.name << mark << "\n        " << outcome.comparison.describe()
                  << "\n";
}

// Both outputs in full, numbered, the first line that differs marked.
void showTrace(const TraceOutcome& outcome) {
    const auto print = [&](const char* title, const std::string& text) {
        const auto lines = traceLines(text);
        std::cout << "--- " << title << " (" << lines.size() << " lines)\n";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool first = static_cast<int>(i + 1) == outcome.comparison.firstDifference;
            std::printf("%s%5zu  %s\n", first ? ">" : " ", i + 1, lines[i].c_str());
        }
    };
    print("expected", outcome.expected);
    print("ours", outcome.actual);
}

void runTraceTests(const Options& options, const std::set<std::string>& pinned, Tally& tally) {
    for (const TraceTest& test : findTraceTests(options.corpus)) {
        if (!selected(test.name, options, pinned))
            continue;
        tally.seen.insert(test.name);
        const TraceOutcome outcome = runTraceTest(test);
        reportTrace(test, outcome);
        if (!options.showTrace.empty())
            showTrace(outcome);
        ++tally.traces;
        if (outcome.passed()) {
            ++tally.passedTraces;
            tally.passing.push_back(test.name);
        }
    }
}

// One line: the image figures, the trace figure, or both.
void printSummary(const Options& options, const Tally& tally) {
    if (options.images) {
        std::printf("passed %d of %d tests (%.1f%%), %d of %d images", tally.passed, tally.tests,
                    tally.tests ? 100.0 * tally.passed / tally.tests : 0.0, tally.passedImages,
                    tally.images);
        std::printf(" (scripted %d/%d, unscripted %d/%d)", tally.passedScripted, tally.scripted,
                    tally.passed - tally.passedScripted, tally.tests - tally.scripted);
    }
    if (options.images && options.traces)
        std::printf("; ");
    if (options.traces)
        std::printf("trace: %d/%d passed", tally.passedTraces, tally.traces);
    std::printf("\n");
}

void writePinned(const fs::path& file, const std::vector<std::string>& passing) {
    std::ofstream out(file);
    out << "# Corpus tests that pass and must keep passing; rewrite with --write-pinned.\n"
           "# Trace tests are the lines that start with \""
        << kTracePrefix << "\".\n";
    for (const auto& name : passing)
        out << name << "\n";
}

// Every pinned test of the kinds that ran must have passed.
int checkPinned(const Options& options, const std::set<std::string>& pinned, const Tally& tally) {
    int broken = 0;
    for (const auto& name : pinned) {
        if (!(isTraceTest(name) ? options.traces : options.images))
            continue;
        if (std::find(tally.passing.begin(), tally.passing.end(), name) != tally.passing.end())
            continue;
        std::cout << "REGRESSION " << name << (tally.seen.count(name) ? "" : " (not found)")
                  << "\n";
        ++broken;
    }
    return broken == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options))
        return 2;
    if (!fs::is_directory(options.corpus)) {
        std::cout << "glimmer-conformance: corpus not found at " << options.corpus
                  << "; nothing to run\n";
        return kExitSkipped;
    }
    std::set<std::string> pinned;
    if (!options.pinned.empty() && !readPinned(options.pinned, pinned)) {
        std::cerr << "glimmer-conformance: cannot read " << options.pinned << "\n";
        return 2;
    }
    if (!options.imagesDir.empty())
        fs::create_directories(options.imagesDir);

    Tally tally;
    if (options.images)
        runImageTests(options, pinned, tally);
    if (options.traces)
        runTraceTests(options, pinned, tally);
    if (!options.showTrace.empty() && tally.traces == 0) {
        std::cerr << "glimmer-conformance: no trace test named " << options.showTrace << "\n";
        return 2;
    }
    printSummary(options, tally);

    if (!options.writePinned.empty())
        writePinned(options.writePinned, tally.passing);
    if (!options.pinned.empty() && options.showTrace.empty())
        return checkPinned(options, pinned, tally);
    return 0;
}
