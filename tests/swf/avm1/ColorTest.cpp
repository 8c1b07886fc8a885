// Color(target): the clip's colour transform read and written in percent
// and whole offsets, with the player's rounding and unclamped getRGB.

#include "ScriptExpr.h"
#include "ScriptFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace swf;
using namespace swf::test;
using namespace swf::test::expr;

namespace {

Expr color() {
    return var("c");
}
Expr transformField(const std::string& name) {
    return get(call(color(), "getTransform"), name);
}

TEST(Color, ReadsAndWritesTheClipsTransform) {
    Actions a;
    assign(a, "c", construct("Color", {var("this")}));
    trace(a, call(color(), "getRGB"));
    trace(a, transformField("ra"));
    trace(a, transformField("rb"));
    evaluate(a, call(color(), "setRGB", {num(0x336699)}));
    trace(a, call(color(), "getRGB"));
    trace(a, transformField("ra"));
    trace(a, transformField("aa"));
    // 8.8 fixed point: 50.25% is 128/256, read back as 50; offsets drop
    // their fractions and are not clamped to a byte.
    evaluate(a, call(color(), "setTransform", {object({{"ra", num(50.25)}, {"rb", num(400.5)}})}));
    trace(a, transformField("ra"));
    trace(a, transformField("rb"));
    trace(a, transformField("gb"));
    trace(a, call(color(), "getRGB"));
    // A negative offset fills the high bits of getRGB.
    evaluate(a, call(color(), "setTransform", {object({{"bb", num(-314.141)}})}));
    trace(a, call(color(), "getRGB"));
    // A second Color on the same clip sees the same transform.
    trace(a, call(construct("Color", {var("this")}), "getRGB"));
    // A target naming no clip answers nothing.
    trace(a, call(construct("Color", {str("nowhere")}), "getRGB"));
    // Nor does an empty path: it does not name the clip it is read from.
    trace(a, call(construct("Color", {str("")}), "getRGB"));
    evaluate(a, call(construct("Color", {str("")}), "setRGB", {num(0x333333)}));
    trace(a, call(color(), "getRGB"));
    const std::vector<std::string> expected = {
        "0",   "100",      "0",    "3368601", "0",         "100",       "50",   "400",
        "102", "26240665", "-314", "-314",    "undefined", "undefined", "-314",
    };
    EXPECT_EQ(traceOf(a, 6), expected);
}

} // namespace
