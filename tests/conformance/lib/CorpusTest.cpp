/*
 * Turns a folder's test.toml into a CorpusTest and finds the folders that hold such a file. The
 * small readers look values up by key path and fall back to a default where a key is absent, so
 * only an unreadable or unparsable file is an error. readCorpusTest fills a local object and hands
 * it over at the end, which leaves the caller's object untouched on failure. Name and folder must
 * be set before the player options are read, since the font paths are derived from them.
 */
#include "tests/conformance/lib/CorpusTest.h"

#include "tests/conformance/lib/TomlSubset.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace glimmer::conformance {

namespace {

namespace fs = std::filesystem;

// False means the file could not be opened; an empty file gives empty text and counts as read.
bool readText(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

int toInt(std::optional<std::int64_t> value, int fallback) {
    return value ? static_cast<int>(*value) : fallback;
}

// The trigger may be a number or a string. A number is the iteration to capture at, "fs_command"
// is a kind of its own, and everything else, a missing key included, means the last iteration.
ImageTrigger readTrigger(const TomlDocument& doc, const TomlPath& image) {
    TomlPath path = image;
    path.push_back("trigger");
    if (const auto iteration = doc.integer(path))
        return {ImageTrigger::Kind::Iteration, static_cast<int>(*iteration)};
    if (doc.string(path) == "fs_command")
        return {ImageTrigger::Kind::FsCommand, 0};
    return {};
}

// The path is taken by value because its last part is swapped from "tolerance" to "max_outliers"
// for the second lookup. Both default to 0, so a check without keys demands an exact match.
ImageCheck readCheck(const TomlDocument& doc, TomlPath at) {
    at.push_back("tolerance");
    ImageCheck check;
    check.tolerance = toInt(doc.integer(at), 0);
    at.back() = "max_outliers";
    check.maxOutliers = static_cast<long>(doc.integer(at).value_or(0));
    return check;
}

// A known failure is written either as `known_failure = true` or as a table
// (`known_failure.ruffle_check = false`), which does not mark one.
bool readKnownFailure(const TomlDocument& doc, TomlPath at) {
    // With an empty path this reads the test's top-level key, with an image's path the key of that
    // image alone.
    at.push_back("known_failure");
    return doc.boolean(at).value_or(false);
}

// Checks come from the image's "checks" entries, one per child. Without any, the tolerance and
// max_outliers written directly on the image form a single check, so the list is never empty.
ImageExpectation readImage(const TomlDocument& doc, const std::string& name) {
    const TomlPath image{"image_comparisons", name};
    ImageExpectation expectation;
    expectation.name = name;
    expectation.trigger = readTrigger(doc, image);
    expectation.knownFailure = readKnownFailure(doc, image);
    TomlPath checks = image;
    checks.push_back("checks");
    for (const auto& index : doc.childNames(checks)) {
        TomlPath at = checks;
        at.push_back(index);
        expectation.checks.push_back(readCheck(doc, at));
    }
    if (expectation.checks.empty())
        expectation.checks.push_back(readCheck(doc, image));
    return expectation;
}

// The corpus folder above a test's, from the test's name ("ruffle-visual/a/b"
// lies three folders down).
fs::path corpusRootOf(const fs::path& folder, const std::string& name) {
    // Goes up one folder per part of the name: /c/ruffle-visual/a/b with the name
    // "ruffle-visual/a/b" gives /c. Empty parts, as from a trailing slash, are skipped because
    // they stand for no folder.
    fs::path root = folder;
    for (const auto& part : fs::path(name))
        if (!part.empty())
            root = root.parent_path();
    return root;
}

// The reference setup's default font is Noto Sans; the corpus carries that
// font with one of its tests.
fs::path defaultFontIn(const fs::path& corpus) {
    // Only builds the path; whether the font exists is not checked here.
    return corpus / "ruffle-visual" / "from_shumway" / "avm1" / "text-bind" / "NotoSans.ttf";
}

// The fonts a test pins for device text: the default font for all of it, or
// its own font files ([fonts.*]) for the generic names in [default_fonts].
void readDeviceFonts(const TomlDocument& doc, CorpusTest& test) {
    // The empty device name makes the font stand for every device font.
    if (doc.boolean({"player_options", "with_default_font"}).value_or(false))
        test.deviceFonts.emplace_back("", defaultFontIn(corpusRootOf(test.folder, test.name)));
    const std::pair<const char*, const char*> generics[] = {
        {"sans", "_sans"}, {"serif", "_serif"}, {"typewriter", "_typewriter"}};
    for (const auto& [generic, deviceName] : generics) {
        // "0" is the first entry of the family list; later ones are not consulted.
        const auto family = doc.string({"default_fonts", generic, "0"});
        if (!family)
            continue;
        // The family name links the two tables. If default_fonts.sans starts with "Foo" and a font
        // entry has family "Foo" and path "foo.ttf", the pair "_sans" and <folder>/foo.ttf is
        // added. An entry without a path is passed over, and several matching entries are all
        // added.
        for (const std::string& font : doc.childNames({"fonts"}))
            if (doc.string({"fonts", font, "family"}) == family)
                if (const auto path = doc.string({"fonts", font, "path"}))
                    test.deviceFonts.emplace_back(deviceName, test.folder / *path);
    }
}

void readPlayerOptions(const TomlDocument& doc, CorpusTest& test) {
    readDeviceFonts(doc, test);
    if (auto quality = doc.string({"player_options", "with_renderer", "quality"}))
        test.quality = *quality;
    // The viewport is set only when both sides are given; one alone leaves the movie's stage size
    // in force.
    const auto width = doc.integer({"player_options", "viewport_dimensions", "width"});
    const auto height = doc.integer({"player_options", "viewport_dimensions", "height"});
    if (width && height)
        test.viewport = std::make_pair(static_cast<int>(*width), static_cast<int>(*height));
}

} // namespace

bool readCorpusTest(const fs::path& folder, const std::string& name, CorpusTest& out,
                    std::string& error) {
    std::string text;
    if (!readText(folder / "test.toml", text)) {
        error = (folder / "test.toml").string() + ": cannot be read";
        return false;
    }
    TomlDocument doc;
    if (!parseToml(text, doc, error)) {
        // parseToml has put its reason in error, and the file's path goes in front of it.
        error = (folder / "test.toml").string() + ": " + error;
        return false;
    }
    CorpusTest test;
    test.name = name;
    test.folder = folder;
    // num_ticks takes precedence over num_frames, and with neither the movie plays for one
    // iteration.
    if (const auto ticks = doc.integer({"num_ticks"})) {
        test.countsTicks = true;
        test.iterations = static_cast<int>(*ticks);
    } else {
        test.iterations = toInt(doc.integer({"num_frames"}), 1);
    }
    test.tickMilliseconds = doc.number({"tick_rate"}).value_or(0.0);
    test.knownFailure = readKnownFailure(doc, {});
    test.ignored = doc.boolean({"ignore"}).value_or(false);
    readPlayerOptions(doc, test);
    for (const auto& imageName : doc.childNames({"image_comparisons"}))
        test.images.push_back(readImage(doc, imageName));
    out = std::move(test);
    return true;
}

std::vector<std::pair<std::string, fs::path>> findCorpusTests(const fs::path& root,
                                                              const std::string& label) {
    std::vector<std::pair<std::string, fs::path>> found;
    std::error_code ec;
    // The error_code forms keep the walk from throwing: a missing root gives an empty list, and an
    // error while advancing ends the walk with what was found so far.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().filename() == "test.toml") {
            const fs::path folder = it->path().parent_path();
            // generic_string writes forward slashes on every platform, so names stay the same
            // everywhere. With the label "ruffle-visual", the folder avm1/goto_frame becomes
            // "ruffle-visual/avm1/goto_frame"; corpusRootOf later counts these parts.
            found.emplace_back(label + "/" + fs::relative(folder, root).generic_string(), folder);
        }
    }
    // Directory iteration has no fixed order, so sorting makes the list repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace glimmer::conformance
