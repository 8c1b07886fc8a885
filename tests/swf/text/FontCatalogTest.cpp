#include "swf/text/FontCatalog.h"

#include <gtest/gtest.h>

namespace swf::text {
namespace {

// A font of `name` whose glyphs draw `codes`; each glyph a one-edge outline.
Font fontWith(const std::string& name, std::u16string codes, bool bold = false) {
    Font font;
    font.name = name;
    font.bold = bold;
    for (char16_t c : codes) {
        Shape glyph;
        glyph.edges.push_back(Edge{{0, 0}, {}, {100, 0}, false, true, 0, 1, 0});
        font.glyphs.push_back(glyph);
        font.codes.push_back(static_cast<std::uint16_t>(c));
    }
    return font;
}

TEST(FontCatalogTest, EachCharacterComesFromAFontOfTheFamilyThatHasIt) {
    Movie movie;
    movie.characters.emplace(5, fontWith("Face", u"ab"));
    movie.characters.emplace(2, fontWith("Face", u"bc"));
    movie.characters.emplace(9, fontWith("Other", u"xyz"));
    FontCatalog catalog;
    TextStyle style;
    style.font = "Face";
    const FontFace* a = catalog.faceFor(style, movie, true, U'a');
    const FontFace* c = catalog.faceFor(style, movie, true, U'c');
    ASSERT_NE(a, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(a->glyphFor(U'a'));
    EXPECT_TRUE(c->glyphFor(U'c'));
    EXPECT_NE(a, c);
    // A character both have comes from the lower id.
    EXPECT_EQ(catalog.faceFor(style, movie, true, U'b'), c);
    // One no font of the family has: the family's first font, drawing nothing.
    EXPECT_EQ(catalog.faceFor(style, movie, true, U'x'), c);
}

TEST(FontCatalogTest, TheAskedStyleComesFirst) {
    Movie movie;
    movie.characters.emplace(1, fontWith("Face", u"a"));
    movie.characters.emplace(2, fontWith("Face", u"a", true));
    FontCatalog catalog;
    TextStyle style;
    style.font = "Face";
    style.bold = true;
    const auto* face = dynamic_cast<const EmbeddedFace*>(catalog.faceFor(style, movie, true, U'a'));
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->font().bold);
}

TEST(FontCatalogTest, AnEmbeddedFieldWithoutItsFontShowsNothing) {
    Movie movie;
    movie.characters.emplace(1, fontWith("Face", u"a"));
    FontCatalog catalog;
    TextStyle style;
    style.font = "Missing";
    EXPECT_EQ(catalog.faceFor(style, movie, true, U'a'), nullptr);
    // Without embedding, the system finds a font for any name.
    EXPECT_NE(catalog.faceFor(style, movie, false, U'a'), nullptr);
}

} // namespace
} // namespace swf::text
