// Object.watch: the callback hears the old value the object itself stores
// and decides the value that is stored.

#include "ScriptExpr.h"
#include "ScriptFixture.h"
#include "swf/format/ActionCodes.h"

#include <gtest/gtest.h>

namespace swf::test {
namespace {

using namespace expr;

// Watches `name` on `target` with a callback that traces the old and the
// new value and stores the new one twice over.
void watchAndTrace(Actions& a, const Expr& target, const std::string& name) {
    Actions heard;
    trace(heard, binary(binary(var("old"), action::Add2, str(" -> ")), action::Add2, var("now")));
    heard.push({std::string("now")})
        .op(action::GetVariable)
        .push({std::string("now")})
        .op(action::GetVariable)
        .op(action::Add2)
        .op(action::Return);
    evaluate(a, call(target, "watch", {str(name), [heard](Actions& x) {
                                           x.defineFunction("", {"prop", "old", "now"}, heard);
                                       }}));
}

TEST(ObjectWatch, TheCallbackHearsTheStoredValueAndDecidesTheNewOne) {
    Actions a;
    assign(a, "o", object({{"plain", str("a")}}));
    watchAndTrace(a, var("o"), "plain");
    setMember(a, var("o"), "plain", str("b"));
    trace(a, get(var("o"), "plain"));
    // A getter's value is not stored on the object: the old value is undefined.
    Actions getter;
    getter.push({std::string("got")}).op(action::Return);
    evaluate(a, call(var("o"), "addProperty",
                     {str("computed"), [getter](Actions& x) { x.defineFunction("", {}, getter); },
                      [](Actions& x) { x.defineFunction("", {"v"}, Actions()); }}));
    watchAndTrace(a, var("o"), "computed");
    setMember(a, var("o"), "computed", str("c"));
    EXPECT_EQ(traceOf(a), (std::vector<std::string>{"a -> b", "bb", "undefined -> c"}));
}

} // namespace
} // namespace swf::test
