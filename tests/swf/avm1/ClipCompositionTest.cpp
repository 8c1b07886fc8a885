// cacheAsBitmap, scrollRect and opaqueBackground as scripts see them.

#include "ScriptFixture.h"
#include "swf/format/ActionCodes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace swf::test {
namespace {

using V = Actions::Value;

// Leaves the clip running the script on the stack, ready for a member name. Returning the actions
// lets callers chain the next step.
Actions& pushThis(Actions& a) {
    return a.push({std::string("this")}).op(action::GetVariable);
}

Actions& traceProperty(Actions& a, const std::string& name) {
    pushThis(a).push({name}).op(action::GetMember).op(action::Trace);
    return a;
}

// Arguments are pushed last to first, then their count, because the call pops them from the top
// and must meet x first. The package object and the class name follow, and the new rectangle is
// left on the stack.
Actions& newRectangle(Actions& a, double x, double y, double w, double h) {
    return a.push({h, w, y, x, 4.0, std::string("flash")})
        .op(action::GetVariable)
        .push({std::string("geom")})
        .op(action::GetMember)
        .push({std::string("Rectangle")})
        .op(action::NewMethod);
}

// `SetMember` takes the value from the top, then the name, then the object, so the clip and the
// name have to be pushed before the rectangle is built.
Actions& setToRectangle(Actions& a, double x, double y, double w, double h) {
    pushThis(a).push({std::string("scrollRect")});
    newRectangle(a, x, y, w, h);
    return a.op(action::SetMember);
}

Actions& setProperty(Actions& a, const std::string& name, const V& value) {
    pushThis(a).push({name, value});
    return a.op(action::SetMember);
}

TEST(ClipComposition, ScrollRectReadsBackAsACopyAndClearsWithNull) {
    Actions a;
    traceProperty(a, "scrollRect");
    setToRectangle(a, 1, 2, 3, 4);
    traceProperty(a, "scrollRect");
    // Changing the copy read back leaves the clip's box as it was.
    pushThis(a).push({std::string("scrollRect")}).op(action::GetMember);
    // Sets x to 9 on the rectangle just read. The next read still gives 1, so each read hands out
    // a separate object and the clip changes only by assigning the whole property.
    a.push({std::string("x"), 9.0}).op(action::SetMember);
    pushThis(a).push({std::string("scrollRect")}).op(action::GetMember);
    a.push({std::string("x")}).op(action::GetMember).op(action::Trace);
    setProperty(a, "scrollRect", Actions::Null{});
    traceProperty(a, "scrollRect");
    EXPECT_EQ(traceOf(a),
              (std::vector<std::string>{"undefined", "(x=1, y=2, w=3, h=4)", "1", "undefined"}));
}

TEST(ClipComposition, ScrollRectKeepsNumbersThatAreNoneOrHugeWithinBounds) {
    Actions a;
    // NaN and infinity both become 0, while the finite 1e300 is cut down to 100000000; the
    // ordinary 2 passes through unchanged.
    setToRectangle(a, std::numeric_limits<double>::quiet_NaN(), 2,
                   std::numeric_limits<double>::infinity(), 1e300);
    traceProperty(a, "scrollRect");
    EXPECT_EQ(traceOf(a), (std::vector<std::string>{"(x=0, y=2, w=0, h=100000000)"}));
}

TEST(ClipComposition, OpaqueBackgroundIsAColourOrUndefined) {
    Actions a;
    traceProperty(a, "opaqueBackground");
    setProperty(a, "opaqueBackground", 33489151.0); // 0x1ff00ff: the top byte is dropped
    traceProperty(a, "opaqueBackground");
    // Undefined takes the colour away again, where the scrollRect test clears with null.
    setProperty(a, "opaqueBackground", Actions::Undefined{});
    traceProperty(a, "opaqueBackground");
    EXPECT_EQ(traceOf(a), (std::vector<std::string>{"undefined", "16711935", "undefined"}));
}

TEST(ClipComposition, CacheAsBitmapIsABoolean) {
    Actions a;
    traceProperty(a, "cacheAsBitmap");
    // The number 1 is converted when stored: it reads back as "true", not "1".
    setProperty(a, "cacheAsBitmap", 1.0);
    traceProperty(a, "cacheAsBitmap");
    EXPECT_EQ(traceOf(a), (std::vector<std::string>{"false", "true"}));
}

TEST(ClipComposition, MoviesBeforeVersionEightHaveNoneOfThem) {
    Actions a;
    traceProperty(a, "scrollRect");
    traceProperty(a, "cacheAsBitmap");
    // Here the movie is version 7, in which cacheAsBitmap isn't even false but undefined, as a
    // name the clip doesn't know would be.
    EXPECT_EQ(traceOf(a, 7), (std::vector<std::string>{"undefined", "undefined"}));
}

} // namespace
} // namespace swf::test
