/*
 * Checks the small TOML reader, which turns text into a document whose values are looked up by
 * type and by a path of names. The path runs through table headers, dotted keys and inline tables
 * alike, and an array element is named by its index written as a string. A value that is absent or
 * of another type reads as nothing. A failed parse has to name the line and keep the document as
 * it was.
 */
#include "tests/conformance/lib/TomlSubset.h"

#include <gtest/gtest.h>

using namespace glimmer::conformance;

namespace {

// For text that has to be valid. An error marks the test as failed but does not stop it, so the
// lookups still run.
TomlDocument parse(const std::string& text) {
    TomlDocument doc;
    std::string error;
    EXPECT_TRUE(parseToml(text, doc, error)) << error;
    return doc;
}

TEST(TomlSubset, ReadsTheShapesTheDescriptorsUse) {
    const TomlDocument doc = parse(R"(# a comment
num_frames = 30 # trailing comment
known_failure.ruffle_check = false

image_comparisons."output.01".trigger = 1

[image_comparisons.output]
tolerance = 2
trigger = "fs_command"

[[image_comparisons.output.checks]]
max_outliers = 1_300

[[image_comparisons.output.checks]]
tolerance = 64

[player_options]
with_renderer = { optional = false, quality = "low" }
viewport_dimensions = { width = 200, height = 100, scale_factor = 1.5 }

[default_fonts]
serif = ["Noto Sans", 'Other']
)");
    EXPECT_EQ(doc.integer({"num_frames"}), 30);
    EXPECT_EQ(doc.boolean({"known_failure", "ruffle_check"}), false);
    // The dot inside the quotes belongs to the name, so "output.01" is one step of the path, not
    // two.
    EXPECT_EQ(doc.integer({"image_comparisons", "output.01", "trigger"}), 1);
    EXPECT_EQ(doc.string({"image_comparisons", "output", "trigger"}), "fs_command");
    // The underscore only groups digits, and each [[...]] header opens the next element, counted
    // from 0.
    EXPECT_EQ(doc.integer({"image_comparisons", "output", "checks", "0", "max_outliers"}), 1300);
    EXPECT_EQ(doc.integer({"image_comparisons", "output", "checks", "1", "tolerance"}), 64);
    EXPECT_EQ(doc.string({"player_options", "with_renderer", "quality"}), "low");
    EXPECT_EQ(doc.number({"player_options", "viewport_dimensions", "scale_factor"}), 1.5);
    // A whole number can also be read as a floating-point one.
    EXPECT_EQ(doc.number({"player_options", "viewport_dimensions", "width"}), 200.0);
    EXPECT_EQ(doc.string({"default_fonts", "serif", "1"}), "Other");
    // The names come back sorted: output.01 stands first in the text but second here.
    EXPECT_EQ(doc.childNames({"image_comparisons"}),
              (std::vector<std::string>{"output", "output.01"}));
    EXPECT_EQ(doc.integer({"num_ticks"}), std::nullopt);
    EXPECT_EQ(doc.string({"num_frames"}), std::nullopt) << "wrong type reads as absent";
}

TEST(TomlSubset, AnEmptyTableStillHasAName) {
    // The table has no keys, so its name can come only from the header line.
    const TomlDocument doc = parse("[image_comparisons.output]\n\n[player_options]\n");
    EXPECT_EQ(doc.childNames({"image_comparisons"}), std::vector<std::string>{"output"});
}

TEST(TomlSubset, RejectsWhatItCannotReadAndSaysWhere) {
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {"a = 1\nb = \"open\n", "line 2"}, {"a = 1\na = 2\n", "line 2"},
        {"[table\nx = 1\n", "line 1"},     {"x = what\n", "line 1"},
        {"x = 1 2\n", "line 1"},           {"x = [1, 2\n", "line 2"},
        {"x = { a = 1\n", "line 1"},       {"= 3\n", "line 1"},
    };
    for (const auto& c : cases) {
        TomlDocument doc;
        doc.add({{"kept"}, std::int64_t{1}});
        std::string error;
        EXPECT_FALSE(parseToml(c.text, doc, error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(doc.integer({"kept"}), 1) << "a failed parse leaves the document alone";
    }
}

} // namespace
