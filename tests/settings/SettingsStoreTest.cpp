/*
 * Checks loading and saving the global SaverSettings record through the INI file in the profile
 * folder. Tests write a file or set fields, call LoadSettings or SaveSettings, and then compare
 * the whole record or the exact file text. The fixture supplies the temporary profile folder, the
 * environment and a backend that records message boxes. A missing file loads as defaults, whereas
 * a missing profile folder makes the load fail.
 */
#include "settings/SettingsStore.h"

#include "platform/Exceptions.h"
#include "support/SettingsFixture.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using StoreTest = SettingsFixture;

// The nine stored fields, for comparing whole records.
struct TStored {
    bool FullScreen;
    std::int32_t ScreenWidth;
    std::int32_t ScreenHeight;
    std::string ImageFile;
    bool HighQuality;
    bool PlayLoop;
    bool PlaySequential;
    bool PlayRandom;
    std::int32_t TimeOut;
    // Compares member by member, so one expectation covers the whole record.
    bool operator==(const TStored&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so it has to
// stay in the namespace of TStored.
void PrintTo(const TStored& s, std::ostream* out) {
    *out << "{" << s.FullScreen << "," << s.ScreenWidth << "," << s.ScreenHeight << ",\""
         << s.ImageFile << "\"," << s.HighQuality << "," << s.PlayLoop << "," << s.PlaySequential
         << "," << s.PlayRandom << "," << s.TimeOut << "}";
}

TStored Stored(const TSaverSettings& s) {
    // Filled by position, so the order must match the declaration above. The four booleans in a
    // row would swap without a compiler error.
    return {s.FullScreen, s.ScreenWidth,    s.ScreenHeight, s.ImageFile, s.HighQuality,
            s.PlayLoop,   s.PlaySequential, s.PlayRandom,   s.TimeOut};
}

TEST_F(StoreTest, WithoutAFileEveryFieldTakesItsDefaultAndNoFileIsMade) {
    ASSERT_TRUE(LoadSettings());
    // Loading sets every field, so whatever the record held before does not show through.
    EXPECT_EQ(Stored(SaverSettings), (TStored{false, 640, 480, "", true, true, false, false, 300}));
    EXPECT_EQ(EntryCount(profile.Path()), 0u);
}

TEST_F(StoreTest, ReadsTheFileByTheProfileRules) {
    // Each line tries one rule: 2 counts as true, $280 is 640, and 800px is no number and leaves
    // the default 480. The quotes around the path go, LOOP=yes falls back to true, and 0x1 is
    // true. The negative time is taken as it is, with no range check.
    WriteFile(SettingsFile(), "[screen]\n"
                              "full_screen = 2\n"
                              "Width=$280\n"
                              "HEIGHT=800px\n"
                              "[FILE]\n"
                              "IMAGE_FILE= \"/movies/a b.swf\" \n"
                              "[FLASH]\n"
                              "HIGH_QUALITY=0\n"
                              "[PLAY_MODE]\n"
                              "LOOP=yes\n"
                              "SEQUENTIAL=1\n"
                              "RANDOM=0x1\n"
                              "[TIMER]\n"
                              "TIME_OUT=-5\n");
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(Stored(SaverSettings),
              (TStored{true, 640, 480, "/movies/a b.swf", false, true, true, true, -5}));
}

TEST_F(StoreTest, ANewFileListsTheSectionsInOrderWithPlainValues) {
    // A fresh record is not the set of load defaults: HighQuality and PlayLoop are false here, as
    // the saved zeros show, but true after a load without a file.
    SaverSettings = TSaverSettings{};
    SaverSettings.FullScreen = true;
    // Neither this width nor the height below is a usable screen size. Both are written unchanged,
    // so saving does not limit the range.
    SaverSettings.ScreenWidth = 99999;
    SaverSettings.ScreenHeight = -1;
    // The bytes outside ASCII must reach the file unchanged.
    SaverSettings.ImageFile = "/m/\xE3\x83\x86.swf";
    SaverSettings.PlayRandom = true;
    SaverSettings.TimeOut = 0;
    SaveSettings();
    EXPECT_EQ(ReadFile(SettingsFile()), "[SCREEN]\n"
                                        "FULL_SCREEN=1\n"
                                        "WIDTH=99999\n"
                                        "HEIGHT=-1\n"
                                        "\n"
                                        "[FILE]\n"
                                        "IMAGE_FILE=/m/\xE3\x83\x86.swf\n"
                                        "\n"
                                        "[FLASH]\n"
                                        "HIGH_QUALITY=0\n"
                                        "\n"
                                        "[PLAY_MODE]\n"
                                        "LOOP=0\n"
                                        "SEQUENTIAL=0\n"
                                        "RANDOM=1\n"
                                        "\n"
                                        "[TIMER]\n"
                                        "TIME_OUT=0\n");
}

TEST_F(StoreTest, ASaveReplacesValuesWhereTheyStandAndKeepsForeignLines) {
    WriteFile(SettingsFile(), "; written by hand\n"
                              "[TIMER]\n"
                              "time_out=10\n"
                              "[SCREEN]\n"
                              "OTHER=kept\n"
                              "WIDTH=0x280\n"
                              "[MINE]\n"
                              "KEY=value\n");
    // Loading first makes the save write back the file's own values, such as the time of 10,
    // instead of what the record held before.
    ASSERT_TRUE(LoadSettings());
    SaveSettings();
    // WIDTH=0x280 is rewritten in place as 640, and time_out keeps its lower-case key. FULL_SCREEN
    // and HEIGHT were missing and follow the last line of the existing [SCREEN], in the order they
    // are saved. Sections the file lacks go to its end, each after a blank line.
    EXPECT_EQ(ReadFile(SettingsFile()), "; written by hand\n"
                                        "[TIMER]\n"
                                        "time_out=10\n"
                                        "[SCREEN]\n"
                                        "OTHER=kept\n"
                                        "WIDTH=640\n"
                                        "FULL_SCREEN=0\n"
                                        "HEIGHT=480\n"
                                        "[MINE]\n"
                                        "KEY=value\n"
                                        "\n"
                                        "[FILE]\n"
                                        "IMAGE_FILE=\n"
                                        "\n"
                                        "[FLASH]\n"
                                        "HIGH_QUALITY=1\n"
                                        "\n"
                                        "[PLAY_MODE]\n"
                                        "LOOP=1\n"
                                        "SEQUENTIAL=0\n"
                                        "RANDOM=0\n");
}

TEST_F(StoreTest, ARefusedSaveNamesTheFileAndLeavesItWhole) {
    const std::string old = "[SCREEN]\nWIDTH=1\n";
    WriteFile(SettingsFile(), old);
    // Nobody has write permission now, not even the owner, so the save must be refused although
    // the folder itself would allow a replacement.
    fs::permissions(SettingsFile(), fs::perms::owner_read | fs::perms::group_read);
    SaverSettings.ScreenWidth = 2;
    try {
        SaveSettings();
        FAIL() << "the save went through";
    } catch (const EIniFileException& error) {
        EXPECT_NE(error.Message.find(SettingsFile().string()), std::string::npos) << error.Message;
    }
    EXPECT_EQ(ReadFile(SettingsFile()), old);
    // The settings file is the only entry, so the refused save left no temporary file.
    EXPECT_EQ(EntryCount(profile.Path()), 1u);
}

TEST_F(StoreTest, TheXdgFolderIsUsedAndMadeWhenThereIsNoProfileVariable) {
    // USERPROFILE has to be removed because it comes before XDG_CONFIG_HOME, even when empty.
    environment.Unset("USERPROFILE");
    environment.Set("XDG_CONFIG_HOME", (profile / "xdg").string());
    // The xdg folder does not exist yet. Loading succeeds with the defaults all the same, and the
    // save creates the folder.
    ASSERT_TRUE(LoadSettings());
    SaveSettings();
    EXPECT_TRUE(fs::is_regular_file(profile / "xdg" / SettingsFile().filename()));
    // The file is named after the running executable, here the test binary, with its extension
    // replaced by .INI.
    EXPECT_EQ(SettingsFile().filename().string(),
              fs::path(Application->ExeName()).stem().string() + ".INI");
}

TEST_F(StoreTest, WithoutAnyProfileFolderLoadFailsAndSaveOnlyShowsTheBox) {
    RemoveEveryProfileFolder();
    // A value that is no default, so a load that filled in defaults before failing would be
    // noticed.
    SaverSettings.ScreenWidth = 7;
    EXPECT_FALSE(LoadSettings());
    EXPECT_EQ(SaverSettings.ScreenWidth, 7) << "nothing is read";
    // The answer has to be set beforehand, since the box is shown and answered inside
    // SaveSettings.
    backend.AnswerMessageBox(IDOK);
    SaveSettings();
    // The count also covers the failed load above, so the two calls together show a single box.
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].text, "USERPROFILE is not founded");
    EXPECT_EQ(backend.MessageBoxes()[0].caption, "INI File Load Error");
    EXPECT_EQ(backend.MessageBoxes()[0].flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(EntryCount(profile.Path()), 0u);
}

} // namespace
