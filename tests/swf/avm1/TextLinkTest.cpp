// A press on a link in a field: asfunction calls the function it names with
// its argument, wherever the field has scrolled to.

#include "DrawnMovie.h"

#include <gtest/gtest.h>

namespace swf::test {
namespace {

using namespace expr;

TEST(TextLink, APressOnAnAsfunctionLinkCallsTheFunctionWithItsArgument) {
    DrawnMovie movie([](Actions& a) {
        Actions hello;
        trace(hello, binary(str("hello "), action::Add2, var("who")));
        a.push({std::string("hello")}).defineFunction("", {"who"}, hello).op(action::SetVariable);
        assign(a, "field",
               call(var("_root"), "createTextField",
                    {str("t"), num(1), num(10), num(10), num(150), num(30)}));
        setMember(a, var("field"), "html", boolean(true));
        setMember(a, var("field"), "htmlText",
                  str("plain <a href=\"asfunction:hello,world\">linked</a>"));
    });
    const auto press = [&movie](double x) {
        movie.player.mouseMove(x, 20);
        movie.player.mouseDown();
        movie.player.mouseUp();
    };
    press(15); // on "plain"
    EXPECT_TRUE(movie.lines.empty());
    press(55); // on "linked"
    EXPECT_EQ(movie.lines, (std::vector<std::string>{"hello world"}));
}

} // namespace
} // namespace swf::test
