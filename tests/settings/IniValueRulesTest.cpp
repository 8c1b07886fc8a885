/*
 * Checks how raw INI text becomes an integer, a boolean or a string. The number and boolean rules
 * take a fallback, returned when the text as a whole is no number in range; the string rule needs
 * none. Tables of cases drive the integer and string tests, and each row is one test.
 */
#include "settings/IniValueRules.h"

#include <gtest/gtest.h>

namespace {

struct IntegerCase {
    const char* text;
    std::int32_t expected; // with the fallback 640
};

class IniIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(IniIntegerTest, ReadsByTheProfileRules) {
    EXPECT_EQ(IniIntegerOr(GetParam().text, 640), GetParam().expected) << GetParam().text;
}

// Hexadecimal may fill all 32 bits and is then read as signed, so 0xFFFFFFFF is -1, while
// 0x100000000 needs a 33rd bit and falls back. Blanks may lead but not trail. A minus may stand
// before $, as in -$10 for -16, but a plus before 0x is refused. The lowest value is written as a
// subtraction because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Values, IniIntegerTest,
    testing::Values(IntegerCase{"800", 800}, IntegerCase{"0x280", 640}, IntegerCase{"0X1f", 31},
                    IntegerCase{"$280", 640}, IntegerCase{"-$10", -16}, IntegerCase{"+12", 12},
                    IntegerCase{"-5", -5}, IntegerCase{"  42", 42}, IntegerCase{"0xFFFFFFFF", -1},
                    IntegerCase{"2147483647", 2147483647},
                    IntegerCase{"-2147483648", -2147483647 - 1},
                    // no number: the fallback
                    IntegerCase{"", 640}, IntegerCase{"800px", 640}, IntegerCase{"0x", 640},
                    IntegerCase{"0x-5", 640}, IntegerCase{"$", 640}, IntegerCase{"-", 640},
                    IntegerCase{"12 ", 640}, IntegerCase{"+0x10", 640},
                    IntegerCase{"2147483648", 640}, IntegerCase{"-2147483649", 640},
                    IntegerCase{"0x100000000", 640}, IntegerCase{"yes", 640}));

TEST(IniBoolTest, NonZeroIsTrueAndWordsGiveTheFallback) {
    EXPECT_TRUE(IniBoolOr("2", false));
    EXPECT_TRUE(IniBoolOr("-1", false));
    EXPECT_FALSE(IniBoolOr("0", true));
    // This word and the one below return whatever fallback is passed, so their meaning is not
    // looked at.
    EXPECT_TRUE(IniBoolOr("yes", true));
    EXPECT_FALSE(IniBoolOr("true", false));
    EXPECT_FALSE(IniBoolOr("", false));
}

struct StringCase {
    std::string raw;
    std::string expected;
};

class IniStringTest : public testing::TestWithParam<StringCase> {};

TEST_P(IniStringTest, TrimsUnquotesAndCuts) {
    EXPECT_EQ(IniStringValue(GetParam().raw), GetParam().expected);
}

// Only one matching outer pair of double quotes is removed. The cut comes after that: the last
// case holds 2048 characters between its quotes and loses just the z, whereas cutting first would
// leave the opening quote in.
INSTANTIATE_TEST_SUITE_P(
    Values, IniStringTest,
    testing::Values(StringCase{"plain", "plain"}, StringCase{" \t/a b/c.swf \t", "/a b/c.swf"},
                    StringCase{"\" spaced \"", " spaced "}, StringCase{"\"\"", ""},
                    StringCase{"\"only one", "\"only one"}, StringCase{"\"twice\"\"", "twice\""},
                    StringCase{"'single'", "'single'"},
                    StringCase{std::string(3000, 'x'), std::string(MaxIniStringLength, 'x')},
                    StringCase{"\"" + std::string(2047, 'y') + "z\"", std::string(2047, 'y')}));

} // namespace
