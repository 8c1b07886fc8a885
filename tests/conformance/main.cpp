// Plays the corpus image tests and compares the renders with the references.
//
//   glimmer-conformance [--corpus DIR] [--filter TEXT]... [--images DIR [--all-images]]
//                       [--pinned FILE] [--write-pinned FILE]
//
// Prints one line per test and the pass rate. Non-passing tests never make it
// fail, except with --pinned: then only the listed tests run and every one of
// them must pass. --images writes reference | ours | difference for each image
// that misses (every image with --all-images). Exit status 77 means the
// corpus is absent and nothing ran.

#include "tests/conformance/lib/CorpusRun.h"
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

struct Options {
    fs::path corpus = GLIMMER_CORPUS_DIR;
    std::vector<std::string> filters;
    fs::path imagesDir;
    bool allImages = false;
    fs::path pinned;
    fs::path writePinned;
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
        else {
            std::cerr << "glimmer-conformance: unknown or incomplete option '" << arg << "'\n";
            return false;
        }
    }
    return true;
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
    std::cout << (outcome.passed() ? "PASS  " : "MISS  ") << test.name << mark << "\n";
    if (outcome.passed())
        return;
    for (const auto& image : outcome.images)
        std::cout << "        " << image.expectation->name
                  << (image.expectation->knownFailure ? " [known failure]" : "") << ": "
                  << image.describe() << "\n";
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

    int tests = 0, passedTests = 0, images = 0, passedImages = 0;
    std::vector<std::string> passing;
    std::set<std::string> seen;
    for (const char* suite : kSuites) {
        for (const auto& [name, folder] : findCorpusTests(options.corpus / suite, suite)) {
            if (!selected(name, options, pinned))
                continue;
            seen.insert(name);
            CorpusTest test;
            std::string error;
            if (!readCorpusTest(folder, name, test, error)) {
                std::cout << "ERROR " << name << ": " << error << "\n";
                ++tests;
                continue;
            }
            if (test.ignored || test.images.empty())
                continue;
            const TestOutcome outcome = runCorpusTest(test, !options.imagesDir.empty());
            report(test, outcome);
            if (!options.imagesDir.empty())
                writeImages(options, test, outcome);
            ++tests;
            images += static_cast<int>(outcome.images.size());
            for (const auto& image : outcome.images)
                passedImages += image.passed() ? 1 : 0;
            if (outcome.passed()) {
                ++passedTests;
                passing.push_back(name);
            }
        }
    }
    std::printf("passed %d of %d tests (%.1f%%), %d of %d images\n", passedTests, tests,
                tests ? 100.0 * passedTests / tests : 0.0, passedImages, images);

    if (!options.writePinned.empty()) {
        std::ofstream out(options.writePinned);
        out << "# Corpus tests that pass and must keep passing; rewrite with --write-pinned.\n";
        for (const auto& name : passing)
            out << name << "\n";
    }
    if (!options.pinned.empty()) {
        int broken = 0;
        for (const auto& name : pinned) {
            const bool ok = std::find(passing.begin(), passing.end(), name) != passing.end();
            if (!ok) {
                std::cout << "REGRESSION " << name << (seen.count(name) ? "" : " (not found)")
                          << "\n";
                ++broken;
            }
        }
        return broken == 0 ? 0 : 1;
    }
    return 0;
}
