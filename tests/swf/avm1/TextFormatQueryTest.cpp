// What a field's getTextFormat and getNewTextFormat give: the shared
// properties of a range, nothing of an empty text, blocks displayed as
// blocks and the tab stops as an array.

#include "ScriptExpr.h"
#include "ScriptFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swf::test {
namespace {

using namespace expr;

TEST(TextFormatQuery, AnEmptyFieldHasNoFormatButItsNewTextHasOne) {
    Actions a;
    assign(a, "field",
           call(var("_root"), "createTextField",
                {str("t"), num(1), num(0), num(0), num(100), num(20)}));
    for (const char* query : {"getTextFormat", "getNewTextFormat"}) {
        assign(a, "format", call(var("field"), query));
        for (const char* property : {"size", "bold", "display"})
            trace(a, get(var("format"), property));
        trace(a, call(get(var("format"), "tabStops"), "join", {str(",")}));
    }
    EXPECT_EQ(traceOf(a), (std::vector<std::string>{"null", "null", "block", "undefined", "12",
                                                    "false", "block", ""}));
}

// The indent is whole pixels, rounded half to even.
TEST(TextFormatQuery, TheIndentIsWholePixels) {
    Actions a;
    assign(a, "field",
           call(var("_root"), "createTextField",
                {str("t"), num(1), num(0), num(0), num(100), num(20)}));
    for (const double indent : {0.5, 0.6, 1.5, -2.5}) {
        evaluate(a, call(var("field"), "setNewTextFormat",
                         {object({{"indent", num(indent)}})}));
        trace(a, get(call(var("field"), "getNewTextFormat"), "indent"));
    }
    EXPECT_EQ(traceOf(a), (std::vector<std::string>{"0", "1", "2", "-2"}));
}

} // namespace
} // namespace swf::test
