/*
 * Exercises parseHtml and toHtml from both sides: which characters some markup leaves, which style
 * each character ends up with, how malformed or oversized input behaves, and what markup styled
 * text is written as. The parsing tests usually assert the resulting string first and only then
 * read styles by character index, because the breaks between paragraphs take an index of their
 * own. The last test closes the loop by parsing, writing and parsing again, and compares both
 * results character by character.
 */
#include "swf/text/HtmlText.h"

#include "swf/text/Utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace swf::text {
namespace {

// Drops the styles and returns the characters as UTF-8, so the table below can hold ordinary
// strings.
std::string plain(std::string_view html) {
    return parseHtml(html, TextStyle{}).utf8();
}

// The name becomes the suffix of the generated test, so it has to be unique in the table and made
// of letters and digits. A '\r' in the expected text stands for a break that a tag caused.
struct PlainCase {
    const char* name;
    const char* html;
    const char* text;
};

class HtmlPlainTextTest : public testing::TestWithParam<PlainCase> {};

TEST_P(HtmlPlainTextTest, GivesTheTextTheReferenceShows) {
    EXPECT_EQ(plain(GetParam().html), GetParam().text);
}

// A paragraph break shows up only between paragraphs: two p elements give one '\r' and none at the
// end, and a closing tag without an opening one gives none. An entity needs its semicolon, so
// "&amp" at the end stays as typed. Quotes do not protect a '>', so the face 'a>b' ends its tag
// after the a and leaves "b'>c" as text.
INSTANTIATE_TEST_SUITE_P(
    Html, HtmlPlainTextTest,
    testing::Values(PlainCase{"PlainText", "hello", "hello"},
                    PlainCase{"TagsVanish", "<b>bold</b> <i>it</i> <u>un</u>", "bold it un"},
                    PlainCase{"BreakIsAReturn", "a<br>b<br/>c", "a\rb\rc"},
                    PlainCase{"ParagraphsAreSeparated", "<p>one</p><p>two</p>", "one\rtwo"},
                    PlainCase{"TextAfterAParagraphStartsANewOne", "<p>one</p>two", "one\rtwo"},
                    PlainCase{"ListItemsAreParagraphs", "<li>a</li><li>b</li>", "a\rb"},
                    PlainCase{"Entities", "&lt;&gt;&amp;&quot;&apos;&#65;&#x42;", "<>&\"'AB"},
                    PlainCase{"UnknownEntityStays", "&nope; &amp", "&nope; &amp"},
                    PlainCase{"UnknownTagsAreSkipped", "a<blink>b</blink><img src='x'>c", "abc"},
                    PlainCase{"UnclosedTagAtTheEndShowsNothing", "abc<font size=", "abc"},
                    PlainCase{"StrayClosingTagsAreIgnored", "</b></p>x</font>", "x"},
                    PlainCase{"LoneGreaterThanIsText", "a > b", "a > b"},
                    PlainCase{"QuotedGreaterThanEndsTheTag", "<font face='a>b'>c", "b'>c"},
                    PlainCase{"EmptyInput", "", ""},
                    PlainCase{"Utf8Passes", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(HtmlPlainTextTest, AFieldOfOneLineTakesNoBreaksFromTags) {
    // The first member is the style sheet, none here. The false after it is what keeps p, br and
    // li from adding a '\r'; their text still runs on in order.
    const HtmlOptions oneLine{nullptr, false};
    EXPECT_EQ(parseHtml("<p>a</p><p>b</p>c<br>d<li>e</li>", TextStyle{}, oneLine).utf8(), "abcde");
}

TEST(HtmlStyleTest, TagsSetTheStyleOfTheirText) {
    TextStyle base;
    // 240 twips are 12 pixels, unlike either size in the markup, so the check on d can tell a
    // return to the base from a size left over.
    base.size = 240;
    const StyledText text = parseHtml(
        "<font face=\"_sans\" size=\"20\" color=\"#FF0000\">a<b>b</b><font size=\"+4\">c</font>"
        "</font><a href=\"http://x\" target=\"_blank\"><i>d</i></a><u>e</u>",
        base);
    // Fatal on purpose: the indexes below, 0 for a up to 4 for e, mean nothing unless exactly
    // these five characters came out.
    ASSERT_EQ(text.utf8(), "abcde");
    EXPECT_EQ(text.styleAt(0).font, "_sans");
    EXPECT_EQ(text.styleAt(0).size, 20 * kTwipsPerPixel);
    EXPECT_EQ(text.styleAt(0).color, (Rgba{255, 0, 0, 255}));
    EXPECT_FALSE(text.styleAt(0).bold);
    EXPECT_TRUE(text.styleAt(1).bold);
    // "+4" counts from the enclosing font tag, not from the base: 20 + 4 = 24, where the base
    // would give 12 + 4 = 16.
    EXPECT_EQ(text.styleAt(2).size, 24 * kTwipsPerPixel);
    EXPECT_EQ(text.styleAt(3).url, "http://x");
    EXPECT_EQ(text.styleAt(3).target, "_blank");
    EXPECT_TRUE(text.styleAt(3).italic);
    EXPECT_EQ(text.styleAt(3).size, 240); // back outside the font tag
    EXPECT_TRUE(text.styleAt(4).underline);
    EXPECT_TRUE(text.styleAt(4).url.empty());
}

TEST(HtmlStyleTest, ParagraphAndTextFormatSetTheLayout) {
    const StyledText text = parseHtml(
        "<textformat leftmargin='5' rightmargin='6' indent='7' leading='8' blockindent='9' "
        "tabstops='10,20'><p align='center'>a</p></textformat><P ALIGN=\"RIGHT\">b</P>"
        "<p align='justify'>c</p><li>d</li>",
        TextStyle{});
    // The breaks count as characters, so a, b, c and d sit at 0, 2, 4 and 6.
    ASSERT_EQ(text.utf8(), "a\rb\rc\rd");
    const TextStyle& a = text.styleAt(0);
    EXPECT_EQ(a.align, TextAlign::Center);
    EXPECT_EQ(a.leftMargin, 5 * kTwipsPerPixel);
    EXPECT_EQ(a.rightMargin, 6 * kTwipsPerPixel);
    EXPECT_EQ(a.indent, 7 * kTwipsPerPixel);
    EXPECT_EQ(a.leading, 8 * kTwipsPerPixel);
    EXPECT_EQ(a.blockIndent, 9 * kTwipsPerPixel);
    // Tab stops are given in pixels and stored in twips, 20 to the pixel: 10 and 20 become 200 and
    // 400.
    EXPECT_EQ(a.tabStops, (std::vector<Twips>{200, 400}));
    EXPECT_EQ(text.styleAt(2).align, TextAlign::Right);
    // b lies outside the textformat element, so its margins must be gone again. Its tag is also in
    // capitals, which must not matter for the tag, the attribute or the value.
    EXPECT_EQ(text.styleAt(2).leftMargin, 0);
    EXPECT_EQ(text.styleAt(4).align, TextAlign::Justify);
    EXPECT_TRUE(text.styleAt(6).bullet);
}

TEST(HtmlStyleTest, BadAttributeValuesKeepTheStyle) {
    TextStyle base;
    // Covers a size that is no number, a colour that is no hex value, an attribute with no value
    // at all, and an alignment that does not exist.
    const StyledText text =
        parseHtml("<font size='big' color='zz' face>x</font><p align='middle'>y</p>", base);
    ASSERT_EQ(text.utf8(), "x\ry");
    EXPECT_EQ(text.styleAt(0).size, base.size);
    EXPECT_EQ(text.styleAt(0).color, base.color);
    EXPECT_EQ(text.styleAt(2).align, TextAlign::Left);
}

// Whatever the bytes, the parser ends, quickly, with text no longer than them.
TEST(HtmlRobustnessTest, MalformedMarkupNeverFails) {
    // The last entry needs its explicit length of 7: it holds zero bytes, and building it from the
    // bare literal would stop at the first one. The run of 100000 '<' is there for time and depth,
    // since a parser that rescans the rest or recurses at each one would stall or run out of
    // stack.
    const std::string inputs[] = {"<",
                                  ">",
                                  "<<<>>>",
                                  "</",
                                  "<a",
                                  "<font color='",
                                  "&",
                                  "&#",
                                  "&#99999999999;",
                                  "&#0;",
                                  "<p align=>x",
                                  "<font size=-9999999>x</font>",
                                  "<b><i><u></b></i></u>x",
                                  std::string(100000, '<'),
                                  std::string("<b>") + std::string(5000, 'x'),
                                  std::string("\xff\xfe\x00\x80<\x00>", 7)};
    for (const std::string& input : inputs) {
        const StyledText text = parseHtml(input, TextStyle{});
        // Characters are held against bytes, so neither an entity nor an undecodable byte may turn
        // into more characters than the bytes it took up.
        EXPECT_LE(text.size(), input.size());
        for (std::size_t i = 0; i < text.size(); ++i)
            EXPECT_GE(text.styleAt(i).size, 0);
    }
}

TEST(HtmlRobustnessTest, DeepNestingIsCapped) {
    std::string html;
    for (int i = 0; i < 10000; ++i)
        html += "<font size='+1'>";
    html += "x";
    const StyledText text = parseHtml(html, TextStyle{});
    ASSERT_EQ(text.utf8(), "x");
    // Each tag asks for one pixel more, so following all 10000 would add 10000 pixels. The bound
    // of 300 proves that a cap exists without tying the test to its exact value.
    EXPECT_LT(text.styleAt(0).size, TextStyle{}.size + 300 * kTwipsPerPixel);
}

TEST(HtmlRobustnessTest, InputPastTheCapIsDropped) {
    // Plain letters give one character per byte, so the size of the result shows directly how many
    // bytes were read.
    const std::string html(kMaxHtmlBytes + 100, 'a');
    EXPECT_EQ(parseHtml(html, TextStyle{}).size(), kMaxHtmlBytes);
}

TEST(HtmlWriteTest, WritesTheReferenceMarkup) {
    TextStyle s;
    s.font = "Arial";
    s.size = 240;
    s.color = Rgba{0x12, 0x34, 0x56, 255};
    StyledText text(U"a<b", s);
    TextStyle bold = s;
    bold.bold = true;
    // The '\r' is not written out as a character. It ends the first P, and the second paragraph
    // repeats the whole FONT tag because nothing stays open across paragraphs.
    text.append(U"\rc", bold);
    EXPECT_EQ(toHtml(text), "<P ALIGN=\"LEFT\"><FONT FACE=\"Arial\" SIZE=\"12\" COLOR=\"#123456\" "
                            "LETTERSPACING=\"0\" KERNING=\"0\">a&lt;b</FONT></P>"
                            "<P ALIGN=\"LEFT\"><FONT FACE=\"Arial\" SIZE=\"12\" COLOR=\"#123456\" "
                            "LETTERSPACING=\"0\" KERNING=\"0\"><B>c</B></FONT></P>");
}

// Later runs build on the tags open before them: a FONT with only the
// attributes that change, B, I; a run with its own style exactly as a tag
// on the stack has it returns there.
TEST(HtmlWriteTest, LaterRunsBuildOnTheTagsOpenBeforeThem) {
    TextStyle s;
    s.font = "Arial";
    s.size = 240;
    StyledText text(U"a", s);
    TextStyle bold = s;
    bold.bold = true;
    text.append(U"b", bold);
    TextStyle boldItalic = bold;
    boldItalic.italic = true;
    text.append(U"c", boldItalic);
    TextStyle red = s;
    red.color = Rgba{255, 0, 0, 255};
    text.append(U"d", red);
    const std::string font = "<FONT FACE=\"Arial\" SIZE=\"12\" COLOR=\"#000000\" "
                             "LETTERSPACING=\"0\" KERNING=\"0\">";
    text.append(U"e", s);
    EXPECT_EQ(toHtml(text), "<P ALIGN=\"LEFT\">" + font +
                                "a<B>b<I>c</I></B><FONT COLOR=\"#FF0000\">d</FONT>e</FONT></P>");
}

TEST(HtmlWriteTest, MarkupReadsBackToTheSameText) {
    TextStyle s;
    const StyledText first =
        parseHtml("<p align='right'><font color='#00ff00'>x &amp; <u>y</u></font></p>z", s);
    // Both parses start from the same base, so a property that the markup leaves out falls back to
    // the same value in each. The sample mixes an entity, a nested underline, a colour and text
    // after the paragraph.
    const StyledText again = parseHtml(toHtml(first), s);
    ASSERT_EQ(again.utf8(), first.utf8());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(again.styleAt(i), first.styleAt(i)) << "character " << i;
}

} // namespace
} // namespace swf::text
