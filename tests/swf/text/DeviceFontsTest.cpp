#include "swf/text/DeviceFonts.h"

#include <gtest/gtest.h>

namespace swf::text {
namespace {

class DeviceFontsTest : public testing::TestWithParam<const char*> {};

// The generic names and ordinary family names all lead to a system font
// with drawable glyphs.
TEST_P(DeviceFontsTest, FindsAFontWithOutlines) {
    const FontFace* face = DeviceFonts::shared().find(GetParam(), false, false);
    ASSERT_NE(face, nullptr);
    EXPECT_GT(face->unitsPerEm(), 0.0);
    EXPECT_GT(face->ascent(), 0.0);
    EXPECT_GT(face->descent(), 0.0);
    const auto glyph = face->glyphFor(U'A');
    ASSERT_TRUE(glyph.has_value());
    EXPECT_GT(face->advance(*glyph), 0.0);
    const Shape* outline = face->outline(*glyph);
    ASSERT_NE(outline, nullptr);
    ASSERT_FALSE(outline->edges.empty());
    // Above the baseline is negative y, as in movie glyphs.
    EXPECT_LT(outline->bounds.yMin, 0);
    EXPECT_LE(outline->bounds.yMax, 1);
    // Glyph outlines are cached: asking again gives the same shape.
    EXPECT_EQ(face->outline(*glyph), outline);
}

INSTANTIATE_TEST_SUITE_P(Fonts, DeviceFontsTest,
                         testing::Values("_sans", "_serif", "_typewriter", "Arial",
                                         "Times New Roman", "No Such Font Family"));

TEST(DeviceFontsNamesTest, GenericNamesStandForTheReferenceFonts) {
    EXPECT_EQ(DeviceFonts::familyFor("_sans"), "Arial");
    EXPECT_EQ(DeviceFonts::familyFor("_serif"), "Times New Roman");
    EXPECT_EQ(DeviceFonts::familyFor("_typewriter"), "Courier New");
    EXPECT_EQ(DeviceFonts::familyFor("Verdana"), "Verdana");
}

TEST(DeviceFontsNamesTest, SpacesDrawNothingButTakeRoom) {
    const FontFace* face = DeviceFonts::shared().find("_sans", false, false);
    ASSERT_NE(face, nullptr);
    const auto space = face->glyphFor(U' ');
    ASSERT_TRUE(space.has_value());
    EXPECT_GT(face->advance(*space), 0.0);
    EXPECT_TRUE(face->outline(*space)->edges.empty());
}

} // namespace
} // namespace swf::text
