/*
 * Checks the file-backed INI object, whose writes stay in memory until UpdateFile. Reads combine
 * the file with the pending writes, and a save applies those writes to the file as it is at that
 * moment. Refused values and failed saves are reported as EIniFileException and leave the file as
 * it was.
 */
#include "settings/IniFile.h"

#include "platform/Exceptions.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(IniFileTest, ConstructingTouchesNothingAndReadingCreatesNothing) {
    TempFolder folder;
    TIniFile ini((folder / "s.INI").string());
    EXPECT_EQ(ini.ReadInteger("SCREEN", "WIDTH", 640), 640);
    EXPECT_EQ(ini.ReadString("FILE", "IMAGE_FILE", "none"), "none");
    EXPECT_TRUE(ini.ReadBool("FLASH", "HIGH_QUALITY", true));
    EXPECT_EQ(EntryCount(folder.Path()), 0u);
}

TEST(IniFileTest, ReadsSeeTheOwnWritesBeforeTheyAreSaved) {
    TempFolder folder;
    TIniFile ini((folder / "s.INI").string());
    ini.WriteInteger("SCREEN", "WIDTH", -7);
    EXPECT_EQ(ini.ReadInteger("screen", "width", 0), -7);
    EXPECT_EQ(EntryCount(folder.Path()), 0u);
}

TEST(IniFileTest, SavesOntoTheFileAsItIsAtTheSave) {
    TempFolder folder;
    auto path = folder / "s.INI";
    WriteFile(path, "[SCREEN]\nWIDTH=1\n");
    TIniFile ini(path.string());
    EXPECT_EQ(ini.ReadInteger("SCREEN", "WIDTH", 0), 1);
    // Changes the file after the object has read it. A save from the earlier copy would lose
    // ADDED; only the pending WIDTH may differ.
    WriteFile(path, "[SCREEN]\nWIDTH=1\nADDED=meanwhile\n");
    ini.WriteInteger("SCREEN", "WIDTH", 2);
    ini.UpdateFile();
    EXPECT_EQ(ReadFile(path), "[SCREEN]\nWIDTH=2\nADDED=meanwhile\n");
}

TEST(IniFileTest, AValueWithALineBreakIsRefusedBeforeAnythingIsWritten) {
    TempFolder folder;
    auto path = folder / "s.INI";
    WriteFile(path, "[FILE]\nIMAGE_FILE=/a.swf\n");
    TIniFile ini(path.string());
    // Written as it is, the part after the break would become a section header of its own. The
    // refusal comes at the write, so the later UpdateFile has nothing of it to save.
    EXPECT_THROW(ini.WriteString("FILE", "IMAGE_FILE", "/a.swf\n[SCREEN]"), EIniFileException);
    ini.UpdateFile();
    EXPECT_EQ(ReadFile(path), "[FILE]\nIMAGE_FILE=/a.swf\n");
}

TEST(IniFileTest, AFailedSaveNamesTheFileAndChangesNothing) {
    TempFolder folder;
    auto path = folder / "s.INI";
    const std::string old = "[SCREEN]\nWIDTH=1\n";
    WriteFile(path, old);
    TIniFile ini(path.string());
    ini.WriteString("FILE", "IMAGE_FILE", std::string(4096, 'p'));
    try {
        // The limit equals the old file's 17 bytes, so the old contents would fit but the added
        // 4096-character value cannot.
        FileSizeLimit limit(old.size());
        ini.UpdateFile();
        FAIL() << "the save went through";
    } catch (const EIniFileException& error) {
        EXPECT_NE(error.Message.find(path.string()), std::string::npos) << error.Message;
    }
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

} // namespace
