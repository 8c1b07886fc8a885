#pragma once
// One image test of the corpus: its folder, how long to play the movie, and
// which renders to compare with which reference images.

#include "tests/conformance/lib/ImageCompare.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glimmer::conformance {

struct ImageTrigger {
    enum class Kind { LastIteration, Iteration, FsCommand };
    Kind kind = Kind::LastIteration;
    int iteration = 0; // 1-based, for Kind::Iteration
};

struct ImageExpectation {
    std::string name; // the reference is <name>.expected.png
    ImageTrigger trigger;
    std::vector<ImageCheck> checks;
    bool knownFailure = false;
};

struct CorpusTest {
    std::string name; // e.g. "ruffle-visual/avm1/goto_frame"
    std::filesystem::path folder;
    int iterations = 1;
    bool countsTicks = false;    // num_ticks rather than num_frames
    double tickMilliseconds = 0; // 0: one frame interval a tick
    std::string quality = "high";
    std::optional<std::pair<int, int>> viewport;
    bool knownFailure = false;
    bool ignored = false;
    std::vector<ImageExpectation> images;
    // Fonts the test pins for device text: a device font's name (empty:
    // every one) and the font file it draws with.
    std::vector<std::pair<std::string, std::filesystem::path>> deviceFonts;

    std::filesystem::path movie() const { return folder / "test.swf"; }
    std::filesystem::path expectedImage(const ImageExpectation& image) const {
        return folder / (image.name + ".expected.png");
    }
};

// Reads <folder>/test.toml. On failure returns false with a one-line reason.
bool readCorpusTest(const std::filesystem::path& folder, const std::string& name, CorpusTest& out,
                    std::string& error);

// Every folder holding a test.toml below `root`, in name order; names are
// `label` followed by the folder's path relative to `root`.
std::vector<std::pair<std::string, std::filesystem::path>>
findCorpusTests(const std::filesystem::path& root, const std::string& label);

} // namespace glimmer::conformance
