/*
 * Checks an INI text held in memory: looking up raw values, and setting values with as little
 * change to the rest of the text as possible. No file is involved; each test builds a document
 * from a string and compares RawValue or the whole Text.
 */
#include "settings/IniDocument.h"

#include <gtest/gtest.h>

namespace {

TEST(IniDocumentTest, FindsSectionsAndKeysWithoutRegardToCase) {
    // The section appears twice and the first match wins, giving " 800 " and not "1". Spaces
    // around the key are ignored, but those of the value are kept.
    TIniDocument document("[screen]\n  Width = 800 \n[Screen]\nWIDTH=1\n");
    EXPECT_EQ(document.RawValue("SCREEN", "WIDTH"), " 800 ");
    EXPECT_EQ(document.RawValue("SCREEN", "HEIGHT"), std::nullopt);
    EXPECT_EQ(document.RawValue("FILE", "WIDTH"), std::nullopt);
}

TEST(IniDocumentTest, KeysBeforeAnySectionBelongToNone) {
    TIniDocument document("WIDTH=5\n[SCREEN]\nHEIGHT=6\n");
    EXPECT_EQ(document.RawValue("SCREEN", "WIDTH"), std::nullopt);
    EXPECT_EQ(document.RawValue("SCREEN", "HEIGHT"), "6");
}

TEST(IniDocumentTest, ReplacesAValueWhereItStands) {
    TIniDocument document("; mine\r\n[SCREEN]\r\nwidth = 0x280\r\nOTHER=x\r\n");
    document.SetValue("SCREEN", "WIDTH", "640");
    // The key keeps its own spelling and the line its CRLF ending, while the spaces around the
    // equals sign go.
    EXPECT_EQ(document.Text(), "; mine\r\n[SCREEN]\r\nwidth=640\r\nOTHER=x\r\n");
}

TEST(IniDocumentTest, AddsAMissingKeyAfterTheSectionsLastLine) {
    // HEIGHT goes above the blank line that separates the sections. The last line has no newline,
    // so one is added before EXTRA.
    TIniDocument document("[SCREEN]\nWIDTH=1\n\n[FILE]\nIMAGE_FILE=a");
    document.SetValue("SCREEN", "HEIGHT", "2");
    document.SetValue("FILE", "EXTRA", "3");
    EXPECT_EQ(document.Text(), "[SCREEN]\nWIDTH=1\nHEIGHT=2\n\n[FILE]\nIMAGE_FILE=a\nEXTRA=3\n");
}

TEST(IniDocumentTest, AddsMissingSectionsInTheOrderWritten) {
    TIniDocument document;
    document.SetValue("SCREEN", "WIDTH", "1");
    document.SetValue("FILE", "IMAGE_FILE", "/m.swf");
    document.SetValue("SCREEN", "HEIGHT", "2");
    EXPECT_EQ(document.Text(), "[SCREEN]\nWIDTH=1\nHEIGHT=2\n\n[FILE]\nIMAGE_FILE=/m.swf\n");
}

TEST(IniDocumentTest, KeepsTextItDoesNotUnderstand) {
    const std::string text = "garbage line\n[unclosed\n=no key\n[FLASH]\n# comment\n";
    TIniDocument document(text);
    EXPECT_EQ(document.Text(), text);
    document.SetValue("FLASH", "HIGH_QUALITY", "1");
    EXPECT_EQ(document.Text(), text + "HIGH_QUALITY=1\n");
}

} // namespace
