/*
 * Checks how a movie's trace output is compared with the expected text. Line ends are first
 * brought to one form, then the lines are compared in order. The result holds the number of the
 * first line that differs, counted from 1, and can describe it in words.
 */
#include "tests/conformance/lib/TraceCompare.h"

#include <gtest/gtest.h>

using namespace glimmer::conformance;

namespace {

TEST(TraceCompare, LineEndsAndTheFinalNewlineDoNotCount) {
    const struct {
        std::string text;
        std::string normalised;
    } cases[] = {
        {"", ""},           {"a", "a\n"},       {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb", "a\nb\n"}, {"a\n\n", "a\n\n"}, // an empty last line is a line
    };
    // A line end is added only where the last line lacks one, so "a\n\n" keeps its empty second
    // line and does not become "a\n".
    for (const auto& c : cases)
        EXPECT_EQ(normaliseTrace(c.text), c.normalised) << c.text;
    EXPECT_TRUE(compareTrace("one\r\ntwo", "one\ntwo\n").passed());
}

TEST(TraceCompare, ReportsTheFirstLineThatDiffers) {
    // A side that has run out is described as "no line", which keeps it apart from an empty line,
    // shown as "". Trailing spaces count as a difference.
    const struct {
        std::string expected;
        std::string actual;
        int line;
        std::string description;
    } cases[] = {
        {"a\nb\nc\n", "a\nx\nc\n", 2, "line 2 differs: expected \"b\", got \"x\""},
        {"a\nb\n", "a\n", 2, "line 2 differs: expected \"b\", got no line"},
        {"a\n", "a\n\n", 2, "line 2 differs: expected no line, got \"\""},
        {"", "hello\n", 1, "line 1 differs: expected no line, got \"hello\""},
        {"a \n", "a\n", 1, "line 1 differs: expected \"a \", got \"a\""},
    };
    for (const auto& c : cases) {
        const TraceComparison result = compareTrace(c.expected, c.actual);
        EXPECT_FALSE(result.passed());
        EXPECT_EQ(result.firstDifference, c.line);
        EXPECT_EQ(result.describe(), c.description);
    }
    // The line alone has 300 characters, so the message can stay under 250 only by cutting it.
    const std::string longLine(300, 'x');
    EXPECT_LT(compareTrace(longLine, "y").describe().size(), 250u) << "long lines are cut short";
}

} // namespace
