/*
 * Checks style sheets in three stages: parseCss splits a sheet into selectors and declarations,
 * styleFrom turns declarations into a CssStyle, and parseHtml applies the styles of a StyleSheet
 * to tags and classes. The first two are tested alone on literal input. The styled HTML tests
 * share a fixture whose sheet is filled through styleFrom, so a mistake in reading declarations
 * shows up there as well.
 */
#include "swf/text/StyleSheet.h"

#include "swf/text/HtmlText.h"

#include <gtest/gtest.h>
#include <string>

namespace swf::text {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

TEST(CssTest, ReadsRulesWithCommentsAndSelectorListsInScriptNames) {
    const auto rules = parseCss("/* head */ .title, P { font-size: 20px; color:#FF0000 }\n"
                                "li{margin-left : 4 ;;text-decoration:underline}  ");
    ASSERT_TRUE(rules);
    // A selector list is split into one rule for each selector, with the same declarations:
    // ".title, P" gives two and li the third. Selectors keep their case here, while property names
    // lose their hyphens, as in font-size to fontSize.
    ASSERT_EQ(rules->size(), 3u);
    EXPECT_EQ((*rules)[0].selector, ".title");
    EXPECT_EQ((*rules)[1].selector, "P");
    EXPECT_EQ((*rules)[1].declarations,
              (CssDeclarations{{"fontSize", "20px"}, {"color", "#FF0000"}}));
    // The empty declaration between the two semicolons is skipped, the blanks around the colon are
    // trimmed, and the last declaration needs no semicolon.
    EXPECT_EQ((*rules)[2].declarations,
              (CssDeclarations{{"marginLeft", "4"}, {"textDecoration", "underline"}}));
    // A blank sheet is a valid one, which is different from the refusals in the next test.
    EXPECT_TRUE(parseCss("   "));
}

TEST(CssTest, RefusesWhatIsNoSheet) {
    // In order: a block that is never closed, a declaration outside a block, a closing brace with
    // no opening one, and a semicolon where a selector should be.
    for (const char* css :
         {"p { color: red", "color: red;", "} p { color: red }", "p; q { color: red }"})
        EXPECT_FALSE(parseCss(css)) << css;
    // Blanks alone are accepted when short, so only the length, one byte past the cap, can be the
    // reason for this refusal.
    EXPECT_FALSE(parseCss(std::string(kMaxCssBytes + 1, ' ')));
}

TEST(CssTest, StylesTakeWhatTheReferenceReadsAndKeepTheRestUnset) {
    const CssStyle style = styleFrom({{"color", "#00FF00"},
                                      {"color", "red"}, // no '#': ignored, green stays
                                      {"fontSize", "12px"},
                                      {"fontFamily", "sans-serif, Arial"},
                                      {"fontWeight", "bold"},
                                      {"fontStyle", "oblique"},
                                      {"textDecoration", "underline"},
                                      {"textAlign", "CENTER"},
                                      {"marginLeft", "5"},
                                      {"textIndent", "-3"},
                                      {"display", "block"}});
    EXPECT_EQ(style.color, kGreen);
    EXPECT_EQ(style.size, 12 * kTwipsPerPixel);
    // The first family in the list decides, and the generic CSS name becomes the player's own
    // device font name.
    EXPECT_EQ(style.font, "_sans");
    EXPECT_EQ(style.bold, true);
    // "oblique" does not count as italic.
    EXPECT_FALSE(style.italic);
    EXPECT_EQ(style.underline, true);
    EXPECT_EQ(style.align, TextAlign::Center);
    EXPECT_EQ(style.leftMargin, 5 * kTwipsPerPixel);
    EXPECT_EQ(style.indent, -3 * kTwipsPerPixel);
    EXPECT_EQ(style.display, CssDisplay::Block);
    EXPECT_FALSE(style.rightMargin);
}

// The fixture is built anew for each test, so a test may change the sheet without touching the
// others. The rules overlap on purpose: p and span set green where .ClassRed sets red, so the
// colour of a character tells which rule won.
class StyledHtmlTest : public testing::Test {
  protected:
    StyledHtmlTest() {
        sheet.set(".ClassRed", styleFrom({{"color", "#FF0000"}}));
        sheet.set(".small", styleFrom({{"fontSize", "8"}}));
        sheet.set("p", styleFrom({{"textAlign", "center"}, {"color", "#00FF00"}}));
        sheet.set("span", styleFrom({{"color", "#00FF00"}}));
        sheet.set("note", styleFrom({{"fontWeight", "bold"}, {"display", "block"}}));
        sheet.set("secret", styleFrom({{"display", "none"}}));
    }
    // Only the sheet is given; the other options keep their defaults, under which paragraphs still
    // add breaks.
    StyledText parse(std::string_view html) const { return parseHtml(html, TextStyle{}, {&sheet}); }

    StyleSheet sheet;
};

TEST_F(StyledHtmlTest, AClassMatchesItsWholeNameInAnyCase) {
    const StyledText text = parse("<span class='classred'>a</span><span class='CLASSRED small'>b"
                                  "</span><span class=' classRed'>c</span>");
    ASSERT_EQ(text.utf8(), "abc");
    EXPECT_EQ(text.styleAt(0).color, kRed);
    // The class attribute is compared as one string, whatever its case. 'CLASSRED small' is not
    // split into two classes and ' classRed' keeps its leading blank, so neither matches a
    // selector and the text stays black.
    EXPECT_EQ(text.styleAt(1).color, kBlack);
    EXPECT_EQ(text.styleAt(2).color, kBlack);
}

TEST_F(StyledHtmlTest, InnerRulesWinAndTheTagsOwnAttributesWinOverRules) {
    const StyledText text =
        parse("<span class='classRed'>a<span class='small'>b</span><font color='#0000FF'>c</font>"
              "</span><p class='classRed' align='right'>d</p>");
    ASSERT_EQ(text.utf8(), "abc\rd");
    // .small sets nothing but a size, so b keeps the red of the span around it.
    EXPECT_EQ(text.styleAt(1).color, kRed);
    EXPECT_EQ(text.styleAt(1).size, 8 * kTwipsPerPixel);
    EXPECT_EQ(text.styleAt(2).color, (Rgba{0, 0, 255, 255}));
    // The p rule, then the class, then align= on the tag.
    EXPECT_EQ(text.styleAt(4).color, kRed);
    EXPECT_EQ(text.styleAt(4).align, TextAlign::Right);
}

TEST_F(StyledHtmlTest, ParagraphsTakeTheirTagsRuleButSpansOnlyTheirClass) {
    const StyledText text = parse("<p>a</p><span>b</span>");
    ASSERT_EQ(text.utf8(), "a\rb");
    EXPECT_EQ(text.styleAt(0).align, TextAlign::Center);
    EXPECT_EQ(text.styleAt(0).color, kGreen);
    // The sheet does hold a green rule for span; black shows that it is not applied to the tag.
    EXPECT_EQ(text.styleAt(2).color, kBlack);
}

TEST_F(StyledHtmlTest, TagsOfTheAuthorsOwnAreStyledHiddenOrSkipped) {
    const StyledText text =
        parse("x<note>y</note>z<secret>hidden<b>too</b></secret>!<other>w</other>");
    // display: block puts a break on either side of note. secret hides its text along with the
    // nested b, and other, which has no rule, loses its tags but keeps its text.
    EXPECT_EQ(text.utf8(), "x\ry\rz!w");
    EXPECT_TRUE(text.styleAt(2).bold);
    EXPECT_FALSE(text.styleAt(4).bold);
}

} // namespace
} // namespace swf::text
