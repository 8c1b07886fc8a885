#pragma once
// Plays one corpus test with the engine and compares its renders with the
// reference images.

#include "tests/conformance/lib/CorpusTest.h"

#include <string>
#include <vector>

namespace glimmer::conformance {

struct ImageOutcome {
    const ImageExpectation* expectation = nullptr;
    bool captured = false; // false: the trigger never came (e.g. fs_command)
    bool referenceRead = false;
    ComparisonResult comparison;
    RgbaImage actual;   // kept only when asked for
    RgbaImage expected; // kept only when asked for

    bool passed() const { return captured && referenceRead && comparison.passed(); }
    std::string describe() const; // "pass" or the size of the miss
};

struct TestOutcome {
    std::string error; // set when the test could not be played at all
    std::vector<ImageOutcome> images;

    bool passed() const;
};

TestOutcome runCorpusTest(const CorpusTest& test, bool keepImages);

} // namespace glimmer::conformance
