/*
 * Checks layoutText with a face of round metrics, so that each expected position can be worked out
 * by hand. Text and styles go in through lay, which builds the frame, and come back as lines,
 * glyphs and underlines measured in twips; the tests multiply or divide by kTwipsPerPixel to
 * reason in pixels. Positions include the 2-pixel gutter at the left and top, while the text's
 * width and height do not.
 */
#include "swf/text/TextLayout.h"

#include "FixedFace.h"
#include "swf/text/Utf8.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swf::text {
namespace {

// 20 px text: a glyph is 10 px (200 twips) wide, a space 5 px, a line 20 px.
TextStyle style20() {
    TextStyle s;
    s.size = 20 * kTwipsPerPixel;
    return s;
}

// Takes the field's outer width in pixels, gutters included, so callers write 4 + the room they
// want. The face is static so that pointers to it stay valid after the return; that also lets the
// lambda use it without a capture. emptyStyle is there for text with no characters, which brings
// no style of its own to measure a line by.
TextLayout lay(const StyledText& text, double widthPx, bool wrap, bool password = false) {
    static const FixedFace face;
    LayoutFrame frame;
    frame.width = widthPx * kTwipsPerPixel;
    frame.wordWrap = wrap;
    frame.password = password;
    frame.emptyStyle = style20();
    return layoutText(text, frame, [](const TextStyle&, char32_t) { return &face; });
}

// Cuts the source text by each line's range, which runs from first up to but not including end.
// The space a line wraps after stays in that line, as in "aaa ", whereas a '\r' or '\n' that ends
// a paragraph belongs to no line.
std::vector<std::string> lineTexts(const StyledText& text, const TextLayout& layout) {
    std::vector<std::string> out;
    for (const LaidLine& line : layout.lines)
        out.push_back(encodeUtf8(
            std::u32string_view(text.chars()).substr(line.first, line.end - line.first)));
    return out;
}

// widthPx is the whole field, so 4 + 75 leaves 75 pixels for text. lines lists what each line
// holds, trailing spaces included.
struct WrapCase {
    const char* name;
    const char* text;
    double widthPx;
    bool wrap;
    std::vector<std::string> lines;
};

class WrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksLinesWhereTheReferenceDoes) {
    const WrapCase& c = GetParam();
    const StyledText text(decodeUtf8(c.text), style20());
    // With 75 pixels of room, "aaa bbb " takes 30 + 5 + 30 + 5 = 70 and the next word would pass
    // the edge, so the line breaks before it. With 30 pixels a long word is cut after three glyphs
    // of 10. With 1 pixel not even one glyph fits, yet each line still takes one, or the layout
    // could not move on. "\r\n" counts as a single break.
    EXPECT_EQ(lineTexts(text, lay(text, c.widthPx, c.wrap)), c.lines);
}

// Room for text is the width less the 2-pixel gutter on each side.
INSTANTIATE_TEST_SUITE_P(
    Layout, WrapTest,
    testing::Values(
        WrapCase{"NoWrapKeepsOneLine", "aaa bbb ccc", 40, false, {"aaa bbb ccc"}},
        WrapCase{
            "WrapsAfterTheLastSpaceThatFits", "aaa bbb ccc", 4 + 75, true, {"aaa bbb ", "ccc"}},
        WrapCase{"WrapsEachWord", "aaa bbb ccc", 4 + 35, true, {"aaa ", "bbb ", "ccc"}},
        WrapCase{"BreaksAWordLongerThanALine", "abcdefgh", 4 + 30, true, {"abc", "def", "gh"}},
        WrapCase{"KeepsOneCharacterOnATooNarrowLine", "ab", 4 + 1, true, {"a", "b"}},
        WrapCase{"ReturnsEndParagraphs", "ab\rcd", 200, false, {"ab", "cd"}},
        WrapCase{"NewlinesEndParagraphs", "ab\ncd\r\nef", 200, false, {"ab", "cd", "ef"}},
        WrapCase{"AFinalBreakLeavesAnEmptyLine", "ab\r", 200, false, {"ab", ""}},
        WrapCase{"EmptyTextHasOneLine", "", 200, false, {""}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The margins and the indent are written in pixels here despite their type; the test multiplies
// them into twips. expectedLeftPx counts from the field's edge and so includes the gutter of 2.
struct AlignCase {
    const char* name;
    TextAlign align;
    Twips leftMargin;
    Twips rightMargin;
    Twips indent;
    double expectedLeftPx;
};

class AlignTest : public testing::TestWithParam<AlignCase> {};

// "ab" is 20 px wide in a 104 px field: 100 px of room.
TEST_P(AlignTest, PlacesTheLineInItsRoom) {
    const AlignCase& c = GetParam();
    TextStyle s = style20();
    s.align = c.align;
    s.leftMargin = c.leftMargin * kTwipsPerPixel;
    s.rightMargin = c.rightMargin * kTwipsPerPixel;
    s.indent = c.indent * kTwipsPerPixel;
    const StyledText text(U"ab", s);
    const TextLayout layout = lay(text, 104, false);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.lines[0].left / kTwipsPerPixel, c.expectedLeftPx);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    // A line's left edge is where its first glyph starts, with margin, indent and alignment
    // already in it.
    EXPECT_DOUBLE_EQ(layout.glyphs[0].x, layout.lines[0].left);
    EXPECT_DOUBLE_EQ(layout.glyphs[1].x - layout.glyphs[0].x, 10.0 * kTwipsPerPixel);
}

// Right: 100 - 20 = 80 pixels are free and all go before the text. Center puts half of them there,
// 40. A right margin of 30 leaves 100 - 30 - 20 = 50. Between margins of 10 and 30 there are 60
// pixels, of which 40 are free, so the text starts 20 past the left margin, at 2 + 10 + 20 = 32.
INSTANTIATE_TEST_SUITE_P(
    Layout, AlignTest,
    testing::Values(AlignCase{"Left", TextAlign::Left, 0, 0, 0, 2},
                    AlignCase{"Right", TextAlign::Right, 0, 0, 0, 2 + 80},
                    AlignCase{"Center", TextAlign::Center, 0, 0, 0, 2 + 40},
                    AlignCase{"LeftMargin", TextAlign::Left, 10, 0, 0, 12},
                    AlignCase{"IndentAddsToTheMargin", TextAlign::Left, 10, 0, 5, 17},
                    AlignCase{"RightMarginNarrowsTheRoom", TextAlign::Right, 0, 30, 0, 2 + 50},
                    AlignCase{"CenterBetweenMargins", TextAlign::Center, 10, 30, 0, 12 + 20}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(LayoutTest, IndentOnlyMovesTheFirstLineOfAParagraph) {
    TextStyle s = style20();
    s.indent = 10 * kTwipsPerPixel;
    const StyledText text(U"aaaa aaaa\rbb", s);
    const TextLayout layout = lay(text, 4 + 60, true);
    // The indent takes 10 of the 60 pixels from the first line, and the two words need 40 + 5 + 40
    // = 85, so the second word wraps. That wrapped line starts at the gutter again, while bb opens
    // a new paragraph and is indented like the first line.
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_DOUBLE_EQ(layout.lines[0].left, 12.0 * kTwipsPerPixel);
    EXPECT_DOUBLE_EQ(layout.lines[1].left, 2.0 * kTwipsPerPixel);
    EXPECT_DOUBLE_EQ(layout.lines[2].left, 12.0 * kTwipsPerPixel);
}

TEST(LayoutTest, JustifySpreadsAllButTheLastLine) {
    TextStyle s = style20();
    s.align = TextAlign::Justify;
    const StyledText text(U"aa aa aa", s);
    // 50 px of room: "aa aa " fits (45 px, 40 without its trailing space).
    const TextLayout layout = lay(text, 4 + 50, true);
    // Spaces leave no entry in glyphs, so 0 to 3 are the letters of the first line and 4 and 5
    // those of the last. Glyph 3 is thus the final letter of the second word, which would end 45
    // pixels into the room if it were not spread; the one gap between the words takes up the other
    // 5.
    ASSERT_EQ(layout.lines.size(), 2u);
    // The second word ends at the right edge of the room.
    EXPECT_DOUBLE_EQ(layout.glyphs[3].x + 10.0 * kTwipsPerPixel, (2.0 + 50.0) * kTwipsPerPixel);
    // The last line keeps its natural spacing.
    EXPECT_DOUBLE_EQ(layout.glyphs[5].x - layout.glyphs[4].x, 10.0 * kTwipsPerPixel);
}

TEST(LayoutTest, LinesStackByAscentDescentAndLeading) {
    TextStyle s = style20();
    s.leading = 3 * kTwipsPerPixel;
    const StyledText text(U"a\rb\rc", s);
    const TextLayout layout = lay(text, 200, false);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_DOUBLE_EQ(layout.lines[0].top, 2.0 * kTwipsPerPixel);
    EXPECT_DOUBLE_EQ(layout.lines[1].top, (2.0 + 23.0) * kTwipsPerPixel);
    // Two lines of 16 ascent + 4 descent + 3 leading make 46 pixels above the third line, whose
    // baseline lies its ascent of 16 further down.
    EXPECT_DOUBLE_EQ(layout.glyphs[2].baseline, (2.0 + 46.0 + 16.0) * kTwipsPerPixel);
    // The last line's leading is not part of the text's height.
    EXPECT_DOUBLE_EQ(layout.textHeight, (23.0 + 23.0 + 20.0) * kTwipsPerPixel);
    // The widest line counts, here a single glyph, without the gutters.
    EXPECT_DOUBLE_EQ(layout.textWidth, 10.0 * kTwipsPerPixel);
}

TEST(LayoutTest, TheBiggestCharacterSetsTheLineHeight) {
    TextStyle big = style20();
    big.size = 40 * kTwipsPerPixel;
    StyledText text(U"a", style20());
    text.append(U"B", big);
    const TextLayout layout = lay(text, 200, false);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    // An ascent of 800 units in 1000 at 40 pixels is 32. The small glyph is set on that same
    // baseline instead of on one of its own, and the width adds up as 10 + 20 = 30.
    EXPECT_DOUBLE_EQ(layout.lines[0].ascent, 32.0 * kTwipsPerPixel);
    EXPECT_DOUBLE_EQ(layout.glyphs[0].baseline, layout.glyphs[1].baseline);
    EXPECT_DOUBLE_EQ(layout.textWidth, 30.0 * kTwipsPerPixel);
}

TEST(LayoutTest, LetterSpacingAndKerningMoveTheNextGlyph) {
    TextStyle s = style20();
    s.letterSpacing = 3 * kTwipsPerPixel;
    s.kerning = true;
    const StyledText text(U"AVA", s);
    const TextLayout layout = lay(text, 200, false);
    ASSERT_EQ(layout.glyphs.size(), 3u);
    // A-V kerns by -100 units (2 px at 20 px); V-A does not.
    EXPECT_DOUBLE_EQ(layout.glyphs[1].x - layout.glyphs[0].x, (10.0 - 2.0 + 3.0) * kTwipsPerPixel);
    EXPECT_DOUBLE_EQ(layout.glyphs[2].x - layout.glyphs[1].x, (10.0 + 3.0) * kTwipsPerPixel);
}

TEST(LayoutTest, GlyphAdvancesDropTheirFractionOfATwip) {
    TextStyle s = style20();
    // Each advance is cut to 130 before it is added, so the third glyph starts at 260. Summing
    // first and cutting afterwards would put it at 261.
    s.size = 261; // a glyph of 500 units is 130.5 twips wide
    const StyledText text(U"xxx", s);
    const TextLayout layout = lay(text, 200, false);
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_DOUBLE_EQ(layout.glyphs[1].x - layout.glyphs[0].x, 130.0);
    EXPECT_DOUBLE_EQ(layout.glyphs[2].x - layout.glyphs[0].x, 260.0)
        << "the fractions add up to nothing";
}

TEST(LayoutTest, PasswordFieldsDrawAsterisks) {
    const StyledText text(U"secret", style20());
    const TextLayout layout = lay(text, 200, false, true);
    ASSERT_EQ(layout.glyphs.size(), 6u);
    // FixedFace uses the character's code as its glyph number, which is why the glyph can be
    // compared with the asterisk itself.
    for (const LaidGlyph& g : layout.glyphs)
        EXPECT_EQ(g.glyph, static_cast<std::uint32_t>(U'*'));
}

TEST(LayoutTest, CharactersTheFontLacksTakeNoRoom) {
    // U+00B6 is the one character for which FixedFace has no glyph. The escape takes exactly four
    // hex digits, so the b after it is a letter of its own.
    const StyledText text(U"a\u00B6b", style20());
    const TextLayout layout = lay(text, 200, false);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_DOUBLE_EQ(layout.glyphs[1].x - layout.glyphs[0].x, 10.0 * kTwipsPerPixel);
}

TEST(LayoutTest, UnderlinesSpanTheUnderlinedRun) {
    TextStyle plain = style20();
    TextStyle under = plain;
    under.underline = true;
    StyledText text(U"a", plain);
    text.append(U"bc", under);
    const TextLayout layout = lay(text, 200, false);
    // b and c share one underline instead of having one each. It starts where a ends, 2 + 10 = 12
    // pixels, and runs for two glyphs to 32.
    ASSERT_EQ(layout.underlines.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.underlines[0].x0, 12.0 * kTwipsPerPixel);
    EXPECT_DOUBLE_EQ(layout.underlines[0].x1, 32.0 * kTwipsPerPixel);
    // y grows downwards, so a greater value lies below the baseline.
    EXPECT_GT(layout.underlines[0].y, layout.glyphs[0].baseline);
}

} // namespace
} // namespace swf::text
