#include "swf/text/EmbeddedFace.h"

#include <gtest/gtest.h>

namespace swf::text {
namespace {

struct AdvanceCase {
    const char* name;
    std::int16_t stored; // as the font's layout table holds it
    double expected;     // font units the pen moves on
};

class EmbeddedAdvanceTest : public testing::TestWithParam<AdvanceCase> {};

// Fields read a font's advances as unsigned 16-bit numbers.
TEST_P(EmbeddedAdvanceTest, ReadsTheTableAsUnsigned) {
    Font font;
    font.hasLayout = true;
    font.glyphs.resize(1);
    font.codes.push_back(u'a');
    font.advances.push_back(GetParam().stored);
    const EmbeddedFace face(font);
    const auto glyph = face.glyphFor(U'a');
    ASSERT_TRUE(glyph);
    EXPECT_EQ(face.advance(*glyph), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Advances, EmbeddedAdvanceTest,
                         testing::Values(AdvanceCase{"Zero", 0, 0.0},
                                         AdvanceCase{"Small", 1024, 1024.0},
                                         AdvanceCase{"Largest", 32767, 32767.0},
                                         AdvanceCase{"PastTheSignBit", -32768, 32768.0},
                                         AdvanceCase{"AllBits", -1, 65535.0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace swf::text
