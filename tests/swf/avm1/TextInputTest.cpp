// The user's typing reaches scripts: the focused field's text, its
// variable, onChanged and Selection's indices; a press on a field focuses
// it with the caret where the press was.

#include "DrawnMovie.h"

#include <gtest/gtest.h>

using namespace swf;
using namespace swf::test;
using namespace swf::test::expr;

namespace {

using Lines = std::vector<std::string>;

// An input field "t" at (10, 10), 150 x 30, bound to `typed`, that traces
// its text and the variable whenever the user changes it.
void inputField(Actions& a, const std::string& text) {
    assign(a, "field",
           call(var("_root"), "createTextField",
                {str("t"), num(1), num(10), num(10), num(150), num(30)}));
    setMember(a, var("field"), "type", str("input"));
    setMember(a, var("field"), "variable", str("typed"));
    setMember(a, var("field"), "text", str(text));
    Actions changed;
    trace(changed, binary(get(var("f"), "text"), action::Add2,
                          binary(str("/"), action::Add2, var("typed"))));
    setMember(a, var("field"), "onChanged",
              [changed](Actions& x) { x.defineFunction("", {"f"}, changed); });
}

TEST(TextInput, TypingChangesTheFocusedFieldItsVariableAndTellsOnChanged) {
    DrawnMovie movie([](Actions& a) {
        inputField(a, "ab");
        evaluate(a, call(var("Selection"), "setFocus", {var("field")}));
        trace(a, call(var("Selection"), "getBeginIndex"));
        trace(a, call(var("Selection"), "getEndIndex"));
        evaluate(a, call(var("Selection"), "setSelection", {num(1), num(1)}));
        trace(a, call(var("Selection"), "getCaretIndex"));
    });
    movie.player.textInput(U'X');
    movie.player.textControl(TextControl::MoveRight);
    movie.player.textControl(TextControl::Backspace);
    movie.player.textControl(TextControl::MoveLeft); // moves only: no news
    EXPECT_EQ(movie.lines, (Lines{"0", "2", "1", "aXb/aXb", "aX/aX"}));
}

TEST(TextInput, APressOnAFieldFocusesItWithTheCaretWhereThePressWas) {
    DrawnMovie movie([](Actions& a) { inputField(a, "abc"); });
    const auto click = [&movie](double x, double y) {
        movie.player.mouseMove(x, y);
        movie.player.mouseDown();
        movie.player.mouseUp();
    };
    click(11, 20); // at the very start
    movie.player.textInput(U'X');
    click(155, 20); // far right of the text
    movie.player.textInput(U'Y');
    EXPECT_EQ(movie.lines, (Lines{"Xabc/Xabc", "XabcY/XabcY"}));
}

TEST(TextInput, ListenersOfTheFieldHearOnChangedAfterTheFieldItself) {
    DrawnMovie movie([](Actions& a) {
        inputField(a, "");
        assign(a, "watcher", object({}));
        Actions heard;
        trace(heard, binary(str("watcher "), action::Add2, get(var("f"), "text")));
        setMember(a, var("watcher"), "onChanged",
                  [heard](Actions& x) { x.defineFunction("", {"f"}, heard); });
        evaluate(a, call(var("field"), "addListener", {var("watcher")}));
        evaluate(a, call(var("Selection"), "setFocus", {var("field")}));
    });
    movie.player.textInput(U'k');
    EXPECT_EQ(movie.lines, (Lines{"k/k", "watcher k"}));
}

TEST(TextInput, NothingIsTypedWithoutAFocusedField) {
    DrawnMovie movie([](Actions& a) { inputField(a, "ab"); });
    movie.player.textInput(U'X');
    EXPECT_TRUE(movie.lines.empty());
}

// How many black pixels the line of the field at (10, 10) shows.
int blackInField(Player& player) {
    Surface surface(200, 200);
    player.render(surface, ScaleMode::ShowAll, Quality::High);
    int black = 0;
    for (int y = 12; y < 38; ++y)
        for (int x = 12; x < 158; ++x)
            black += surface.at(x, y) == packPixel(255, 0, 0, 0);
    return black;
}

TEST(TextInput, TheSelectionOfTheFocusedFieldShowsWhiteOnBlack) {
    DrawnMovie movie([](Actions& a) {
        inputField(a, "select me");
        evaluate(a, call(var("Selection"), "setFocus", {var("field")})); // selects it all
    });
    const int selected = blackInField(movie.player);
    movie.player.textControl(TextControl::MoveRight);
    const int collapsed = blackInField(movie.player);
    EXPECT_GT(selected, 400);
    EXPECT_LT(collapsed, selected / 2);
}

} // namespace
