// TextFormat.getTextExtent: the room a text takes in a format, on one line
// or wrapped, with the field's two-pixel gutters around it.

#include "ScriptExpr.h"
#include "ScriptFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace swf;
using namespace swf::test;
using namespace swf::test::expr;

namespace {

// Traces every figure of format.getTextExtent(args…).
void traceExtent(Actions& a, Exprs args) {
    assign(a, "e", call(var("format"), "getTextExtent", std::move(args)));
    for (const char* name :
         {"ascent", "descent", "width", "height", "textFieldWidth", "textFieldHeight"})
        trace(a, get(var("e"), name));
}

TEST(TextExtent, MeasuresOneLineOrWrapsAtTheWidthGiven) {
    Actions a;
    assign(a, "format", construct("TextFormat", {str("_sans"), num(20)}));
    traceExtent(a, {str("wide words here")});
    traceExtent(a, {str("wide words here"), num(60)});
    const std::vector<std::string> lines = traceOf(a);
    ASSERT_EQ(lines.size(), 12u);
    const auto n = [&lines](std::size_t i) { return std::stod(lines[i]); };
    // One line: as tall as its ascent and descent, the field 4 pixels more.
    EXPECT_GT(n(0), 10);
    EXPECT_GT(n(1), 0);
    EXPECT_GT(n(2), 100);
    EXPECT_EQ(n(3), n(0) + n(1));
    EXPECT_EQ(n(4), n(2) + 4);
    EXPECT_EQ(n(5), n(3) + 4);
    // Wrapped at 60 pixels: narrower, three lines, the field as wide as asked.
    EXPECT_LE(n(8), 60);
    EXPECT_EQ(n(9), 3 * n(3));
    EXPECT_EQ(n(10), 60);
}

} // namespace
