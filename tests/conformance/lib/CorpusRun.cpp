/*
 * Plays a corpus movie iteration by iteration, renders it whenever an expected image is due, and
 * compares the render with the reference file. One outcome per expectation is made before playing,
 * so an image whose trigger never comes stays marked as not captured and fails the test. If the
 * input script or the movie cannot be loaded, the run ends early with the reason in error. The
 * outcomes point into the CorpusTest, which must outlive them.
 */
#include "tests/conformance/lib/CorpusRun.h"

#include "swf/player/Player.h"
#include "tests/conformance/lib/InputScript.h"
#include "tests/conformance/lib/Playback.h"
#include "tools/png/PngFile.h"

#include <algorithm>

namespace glimmer::conformance {

namespace {

// Every name other than "low" and "medium" means high quality, unknown ones included.
swf::Quality qualityByName(const std::string& name) {
    if (name == "low")
        return swf::Quality::Low;
    if (name == "medium")
        return swf::Quality::Medium;
    return swf::Quality::High;
}

// Gives the 1-based iteration after which the image is due. For an fs_command trigger it gives -1,
// which the loop counter never equals, so such an image is not captured.
int triggerIteration(const CorpusTest& test, const ImageExpectation& image) {
    switch (image.trigger.kind) {
    case ImageTrigger::Kind::Iteration:
        return image.trigger.iteration;
    case ImageTrigger::Kind::LastIteration:
        return test.iterations;
    case ImageTrigger::Kind::FsCommand:
        break;
    }
    return -1;
}

RgbaImage capture(swf::Player& player, const CorpusTest& test) {
    const int width = test.viewport ? test.viewport->first : player.stageWidth();
    const int height = test.viewport ? test.viewport->second : player.stageHeight();
    // A stage or viewport without extent still gets a surface of at least 1 x 1 pixel.
    swf::Surface surface(std::max(width, 1), std::max(height, 1));
    player.render(surface, swf::ScaleMode::ShowAll, qualityByName(test.quality));
    return toRgbaImage(surface);
}

void compareCapture(ImageOutcome& outcome, RgbaImage actual, const CorpusTest& test,
                    bool keepImages) {
    outcome.captured = true;
    RgbaImage expected;
    std::string error;
    outcome.referenceRead =
        readPng(test.expectedImage(*outcome.expectation).string(), expected, error);
    if (outcome.referenceRead)
        outcome.comparison = compareImages(actual, expected, outcome.expectation->checks);
    // The images are moved out last, because the comparison above still reads them. An unreadable
    // reference is kept as whatever readPng left in it.
    if (keepImages) {
        outcome.actual = std::move(actual);
        outcome.expected = std::move(expected);
    }
}

} // namespace

std::string ImageOutcome::describe() const {
    if (!captured)
        return "not captured (trigger never came)";
    if (!referenceRead)
        return "reference image unreadable";
    if (!comparison.sizesMatch)
        return "size differs";
    if (comparison.passed())
        return "pass";
    // The sizes match but the comparison failed, so at least one check failed and worstMiss has a
    // value. A result may read "12 channels off by >8 (allowed 4), largest 30".
    const auto miss = comparison.worstMiss();
    return std::to_string(miss->outliers) + " channels off by >" +
           std::to_string(miss->check.tolerance) + " (allowed " +
           std::to_string(miss->check.maxOutliers) + "), largest " +
           std::to_string(comparison.largestDifference);
}

bool TestOutcome::passed() const {
    // all_of is true for an empty list, so a test without images has to be turned down explicitly.
    return error.empty() && !images.empty() &&
           std::all_of(images.begin(), images.end(),
                       [](const ImageOutcome& i) { return i.passed(); });
}

TestOutcome runCorpusTest(const CorpusTest& test, bool keepImages) {
    TestOutcome outcome;
    for (const auto& image : test.images)
        outcome.images.push_back({&image, false, false, {}, {}, {}});
    swf::Player player;
    // Fonts are chosen before the movie starts.
    for (const auto& [name, file] : test.deviceFonts)
        player.chooseDeviceFont(name, file.string());
    std::vector<InputEvent> events;
    if (!readInputScript(test.folder, events, outcome.error) ||
        !startCorpusMovie(player, test.movie(), outcome.error))
        return outcome;
    InputFeed input(std::move(events));
    // Counts from 1 to match the iteration numbers in the triggers.
    for (int iteration = 1; iteration <= test.iterations; ++iteration) {
        playIteration(player, iteration, test.countsTicks, test.tickMilliseconds);
        // Input is fed after the iteration and before the captures, so an image due now is
        // rendered with this input already delivered.
        input.feedUntilWait(player);
        for (auto& image : outcome.images) {
            if (triggerIteration(test, *image.expectation) == iteration)
                compareCapture(image, capture(player, test), test, keepImages);
        }
    }
    return outcome;
}

} // namespace glimmer::conformance
