// Typing into an input field: characters where the selection is, the
// editing keys, maxChars and the restrict set, and the caret that shows
// where typing goes.

#include "swf/player/TextEditing.h"

#include "swf/player/TextFieldCaret.h"
#include "swf/text/Utf8.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace swf {
namespace {

class TextEditingTest : public testing::Test {
  protected:
    TextEditingTest()
        : field(Rect{0, 4000, 0, 4000}, movie, std::make_shared<text::FontCatalog>()) {
        field.changeSettings().editable = true;
    }

    void type(std::u32string_view chars) {
        for (char32_t c : chars)
            typeInto(field, c);
    }
    std::string text() const { return field.text(); }

    const Movie movie;
    TextField field;
};

TEST_F(TextEditingTest, TypingGoesWhereTheCaretIsAndReplacesTheSelection) {
    type(U"abc");
    EXPECT_EQ(text(), "abc");
    editText(field, TextControl::MoveLeft);
    editText(field, TextControl::MoveLeft);
    type(U"X");
    EXPECT_EQ(text(), "aXbc");
    editText(field, TextControl::SelectRight);
    editText(field, TextControl::SelectRight);
    type(U"\u00E9"); // replaces "bc"
    EXPECT_EQ(text(), "aX\xC3\xA9");
    EXPECT_EQ(field.selection().end, 3u);
    editText(field, TextControl::SelectAll);
    type(U"z");
    EXPECT_EQ(text(), "z");
}

TEST_F(TextEditingTest, EditingKeysChangeTheTextOnlyWhereTheyShould) {
    type(U"abcd");
    EXPECT_FALSE(editText(field, TextControl::Enter)); // one line only
    editText(field, TextControl::MoveLeft);
    EXPECT_TRUE(editText(field, TextControl::Backspace));
    EXPECT_EQ(text(), "abd");
    EXPECT_TRUE(editText(field, TextControl::Delete));
    EXPECT_EQ(text(), "ab");
    EXPECT_FALSE(editText(field, TextControl::Delete)); // nothing after the caret
    field.changeSettings().multiline = true;
    EXPECT_TRUE(editText(field, TextControl::Enter));
    EXPECT_EQ(text(), "ab\r");
    // A control character is not typed; nor is anything into a field that
    // takes no typing.
    EXPECT_FALSE(typeInto(field, U'\t'));
    field.changeSettings().editable = false;
    EXPECT_FALSE(typeInto(field, U'x'));
    EXPECT_EQ(text(), "ab\r");
}

TEST_F(TextEditingTest, MaxCharsLimitsTheUserButNotScripts) {
    field.changeSettings().maxChars = 3;
    type(U"abcdef");
    EXPECT_EQ(text(), "abc");
    field.setSelection(0, 3);
    field.replaceSelection(U"longer than three");
    EXPECT_EQ(text(), "longer than three");
}

TEST_F(TextEditingTest, TheClipboardCopiesCutsAndPastesThroughTheFieldsRules) {
    std::u32string clipboard;
    type(U"abc");
    field.setSelection(0, 2);
    EXPECT_FALSE(editText(field, TextControl::Copy, &clipboard));
    EXPECT_EQ(clipboard, U"ab");
    EXPECT_TRUE(editText(field, TextControl::Cut, &clipboard));
    EXPECT_EQ(text(), "c");
    EXPECT_TRUE(editText(field, TextControl::Paste, &clipboard));
    EXPECT_TRUE(editText(field, TextControl::Paste, &clipboard));
    EXPECT_EQ(text(), "ababc");
    EXPECT_FALSE(editText(field, TextControl::Paste)); // no clipboard at all
    // A paste passes restrict and maxChars ("a" is dropped, "B" taken as
    // "b", and room is left for two); an empty one changes nothing.
    field.changeSettings().restrict = "b-c";
    field.changeSettings().maxChars = 7;
    clipboard = U"aBcbc";
    EXPECT_TRUE(editText(field, TextControl::Paste, &clipboard));
    EXPECT_EQ(text(), "ababbcc");
    clipboard.clear();
    EXPECT_FALSE(editText(field, TextControl::Paste, &clipboard));
    // A password gives nothing away, nor is it cut.
    field.changeSettings().password = true;
    field.setSelection(0, 7);
    clipboard = U"kept";
    EXPECT_FALSE(editText(field, TextControl::Cut, &clipboard));
    EXPECT_EQ(clipboard, U"kept");
    EXPECT_EQ(text(), "ababbcc");
}

struct RestrictCase {
    const char* set;
    std::u32string typed;
    const char* kept;
};

class RestrictTest : public TextEditingTest, public testing::WithParamInterface<RestrictCase> {};

TEST_P(RestrictTest, LetsThroughWhatTheSetNames) {
    field.changeSettings().restrict = GetParam().set;
    type(GetParam().typed);
    EXPECT_EQ(text(), GetParam().kept) << "restrict " << GetParam().set;
}

INSTANTIATE_TEST_SUITE_P(
    Sets, RestrictTest,
    testing::Values(
        RestrictCase{"a-z", U"aB1-", "ab"},    // the other case when only it is allowed
        RestrictCase{"^0-9", U"a1b2", "ab"},   // a leading ^ excludes what follows
        RestrictCase{"0-9^5", U"1256", "126"}, // later entries win
        RestrictCase{"a-", U"a-", "a"},        // a dash at the end names nothing
        RestrictCase{"-b", U"ab!c", "ab!C"},   // a dash first starts at the first character
        RestrictCase{"b-a", U"ab", "b"},       // a range backwards is its start only
        RestrictCase{"a-b-A", U"ab1c", "ab1"}, // the second dash starts anew
        RestrictCase{"\\-\\^", U"a-^", "-^"},  // escaped, the marks are characters
        RestrictCase{"a\\", U"a\\", "a"},      // a backslash at the end names nothing
        RestrictCase{"\xCE\xB1-\xCF\x89", U"\u03B4x", "\xCE\xB4"})); // ranges beyond ASCII

TEST_F(TextEditingTest, TheCaretStandsWhereTypingGoesUnlessTextIsSelected) {
    const Matrix toPixels = Matrix::scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    type(U"abc");
    const std::optional<Rect> atTheEnd = caretBox(field, toPixels);
    editText(field, TextControl::MoveLeft);
    const std::optional<Rect> beforeTheC = caretBox(field, toPixels);
    ASSERT_TRUE(atTheEnd && beforeTheC);
    EXPECT_LT(beforeTheC->xMin, atTheEnd->xMin);
    EXPECT_NEAR(beforeTheC->xMin, field.layout().charLeft[2], kTwipsPerPixel);
    editText(field, TextControl::SelectLeft);
    EXPECT_FALSE(caretBox(field, toPixels)) << "a selection shows no caret";
}

TEST_F(TextEditingTest, TheFieldScrollsToShowTheCaret) {
    const Twips width = 40 * kTwipsPerPixel;
    field.setBounds(Rect{0, width, 0, 30 * kTwipsPerPixel});
    const auto shown = [&] {
        const double x =
            caretSpot(field, field.selection().end).x - field.hscroll() * double{kTwipsPerPixel};
        return x >= text::kGutter - kTwipsPerPixel && x <= width - text::kGutter + kTwipsPerPixel;
    };
    for (char32_t c : std::u32string_view(U"a line far too long for its field")) {
        typeInto(field, c);
        scrollToCaret(field);
        ASSERT_TRUE(shown()) << "after typing " << static_cast<char>(c);
    }
    EXPECT_GT(field.hscroll(), 0);
    editText(field, TextControl::MoveToLineStart);
    scrollToCaret(field);
    EXPECT_EQ(field.hscroll(), 0);
    EXPECT_TRUE(shown());
}

} // namespace
} // namespace swf
