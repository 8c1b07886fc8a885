/*
 * Checks how window number text becomes a handle in both number forms, and which texts are refused
 * with EConvertError.
 */
#include "app/WindowNumber.h"

#include "platform/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowNumberTest, ReadsDecimalAndXScreenSaverHex) {
    EXPECT_EQ(WindowFromNumber("1234", WindowNumberForm::Decimal), HWND{1234});
    EXPECT_EQ(WindowFromNumber("61", WindowNumberForm::DecimalOrHex), HWND{61});
    EXPECT_EQ(WindowFromNumber("0x3A00007", WindowNumberForm::DecimalOrHex), HWND{0x3a00007});
    EXPECT_EQ(WindowFromNumber("0XfFfFfFfF", WindowNumberForm::DecimalOrHex), HWND{0xffffffff});
}

// The handle keeps the low 32 bits, so -1 becomes 0xffffffff.
TEST(WindowNumberTest, ANegativeNumberWrapsToThirtyTwoBits) {
    EXPECT_EQ(WindowFromNumber("-1", WindowNumberForm::Decimal), HWND{0xffffffff});
}

// "0x1a" is wrong only because the decimal form was asked for. "0x" has no digits, a sign after
// the prefix is refused, and 0x100000000 needs 33 bits, one more than fits.
TEST(WindowNumberTest, TextThatIsNoNumberOfTheFormIsAConversionError) {
    const std::pair<const char*, WindowNumberForm> bad[] = {
        {"", WindowNumberForm::Decimal},
        {"12ab", WindowNumberForm::Decimal},
        {"0x1a", WindowNumberForm::Decimal},
        {"0x", WindowNumberForm::DecimalOrHex},
        {"0x1g", WindowNumberForm::DecimalOrHex},
        {"0x-1", WindowNumberForm::DecimalOrHex},
        {"0x100000000", WindowNumberForm::DecimalOrHex},
    };
    for (const auto& [text, form] : bad) {
        EXPECT_THROW(WindowFromNumber(text, form), EConvertError) << text;
    }
}

} // namespace
