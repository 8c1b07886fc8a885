// Reads every movie of the reference corpus: real files must give movies,
// broken ones errors or partial movies, and root frame counts must match the
// ShowFrame counts the corpus manifests record.

#include "swf/format/Parse.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folder comes from the build configuration, so a checkout without the corpus still builds and
// the tests skip themselves when the folder is absent.
const fs::path kCorpus = GLIMMER_CORPUS_DIR;

// The search covers the whole path, so a movie counts as malformed at whatever depth below that
// folder it lies. The broken movies sit inside swf-corpus, which the main test walks too, so it
// needs this check to leave them out.
bool isMalformed(const fs::path& p) {
    return p.generic_string().find("ruffle-malformed") != std::string::npos;
}

std::vector<fs::path> corpusMovies() {
    std::vector<fs::path> movies;
    for (const auto& entry : fs::recursive_directory_iterator(kCorpus)) {
        // The extension is compared exactly: a file ending in .SWF is passed over.
        if (entry.is_regular_file() && entry.path().extension() == ".swf") {
            movies.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting keeps the log and the failure list the same
    // from run to run.
    std::sort(movies.begin(), movies.end());
    return movies;
}

// Empty cells between tabs are kept, so columns hold their positions, but an empty cell after the
// last tab is lost: "a\t\tb" gives three cells and "a\t" only one. Callers must therefore check
// the size before they index.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, '\t')) {
        cells.push_back(cell);
    }
    return cells;
}

// Movie path -> ShowFrame count, from every manifest that names movies.
std::map<fs::path, int> manifestShowFrames() {
    struct Manifest {
        fs::path dir;
        bool testDirs; // first column names a folder holding test.swf
    };
    const Manifest manifests[] = {{kCorpus / "swf-corpus", false},
                                  {kCorpus / "swfdec-sound", false},
                                  {kCorpus / "ruffle-visual", true},
                                  {kCorpus / "ruffle-visual-as3-noscript", true}};
    std::map<fs::path, int> counts;
    for (const auto& m : manifests) {
        // A manifest that cannot be opened adds no counts: the header stays empty and the row loop
        // ends at once.
        std::ifstream in(m.dir / "manifest.tsv");
        std::string line;
        std::getline(in, line);
        const auto header = splitTabs(line);
        // The column is found by its title, so its position may differ between manifests. Without
        // that title the index equals the header's length, and rows no longer than the header are
        // skipped below.
        const auto column = std::find(header.begin(), header.end(), "showframes") - header.begin();
        while (std::getline(in, line)) {
            const auto cells = splitTabs(line);
            // Passing this check also proves that the row has a first cell, which the path below
            // needs.
            if (cells.size() <= static_cast<std::size_t>(column) || cells[column].empty()) {
                continue;
            }
            // The key is normalised here and at the lookup in the test; both sides must do it the
            // same way or equal files would not match.
            const fs::path movie = m.testDirs ? m.dir / cells[0] / "test.swf" : m.dir / cells[0];
            // A movie named twice keeps the later count. A cell that does not start with a number
            // makes stoi throw, which fails the test.
            counts[movie.lexically_normal()] = std::stoi(cells[column]);
        }
    }
    return counts;
}

// Tags after the last ShowFrame form a frame of their own, which the manifests do not count: three
// frames with the last one unterminated give 2.
int rootShowFrames(const swf::Movie& movie) {
    const auto frames = static_cast<int>(movie.timeline.frames.size());
    return movie.timeline.lastFrameUnterminated ? frames - 1 : frames;
}

} // namespace

TEST(Corpus, EveryMovieParsesAndMatchesItsManifest) {
    if (!fs::exists(kCorpus)) {
        GTEST_SKIP() << "corpus not found at " << kCorpus << "; set GLIMMER_CORPUS_DIR";
    }
    const auto expectedFrames = manifestShowFrames();
    int parsed = 0, withWarnings = 0, compared = 0;
    std::vector<std::string> failures;
    for (const auto& path : corpusMovies()) {
        if (isMalformed(path)) {
            continue;
        }
        const auto result = swf::loadMovieFile(path);
        if (!result) {
            // Failures are gathered, not raised here, so one bad movie does not hide the others
            // and the summary line comes before them.
            failures.push_back(path.string() + ": " + result.error);
            continue;
        }
        ++parsed;
        if (!result.movie->warnings.empty()) {
            ++withWarnings;
            std::cout << "[warnings] " << path.lexically_relative(kCorpus).string() << ": "
                      << result.movie->warnings.front() << " (" << result.movie->warnings.size()
                      << " in all)\n";
        }
        // A movie that no manifest lists still has to parse; it just has no count to compare.
        const auto it = expectedFrames.find(path.lexically_normal());
        if (it != expectedFrames.end()) {
            ++compared;
            if (rootShowFrames(*result.movie) != it->second) {
                failures.push_back(path.string() + ": " +
                                   std::to_string(rootShowFrames(*result.movie)) +
                                   " frames, manifest says " + std::to_string(it->second));
            }
        }
    }
    std::cout << "[corpus] parsed " << parsed << ", with warnings " << withWarnings
              << ", frame counts compared " << compared << ", failures " << failures.size() << "\n";
    for (const auto& f : failures) {
        ADD_FAILURE() << f;
    }
    // With no movies found the loop would report no failure at all. These floors make a half-empty
    // corpus, or manifests whose paths no longer match, fail the test.
    EXPECT_GT(parsed, 500);
    EXPECT_GT(compared, 500);
}

TEST(Corpus, MalformedMoviesGiveErrorsOrPartialMovies) {
    const fs::path dir = kCorpus / "swf-corpus" / "ruffle-malformed";
    if (!fs::exists(dir)) {
        GTEST_SKIP() << "malformed corpus not found at " << dir;
    }
    int errors = 0, partial = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".swf") {
            continue;
        }
        const auto result = swf::loadMovieFile(entry.path());
        // A partial movie counts as success, so its error text must be empty.
        if (result) {
            ++partial;
            EXPECT_TRUE(result.error.empty());
        } else {
            ++errors;
            EXPECT_FALSE(result.error.empty()) << entry.path();
            EXPECT_EQ(result.error.find('\n'), std::string::npos) << "error is one line";
        }
    }
    std::cout << "[malformed] errors " << errors << ", partial movies " << partial << "\n";
    // This is the exact number of .swf files under the folder; adding or removing one means
    // changing it.
    EXPECT_EQ(errors + partial, 14);
    // Not a movie at all: two text files, and an LZMA file whose header breaks off.
    EXPECT_GE(errors, 3);
}
