// Every close of the dialog writes the whole record to the settings file; a
// save the system refuses keeps the dialog open and the old file whole.

#include "ConfigFixture.h"
#include "support/FileSizeLimit.h"

#include <functional>

namespace {

// The name becomes the ending of a test's name, so it must be unique and made of letters, digits
// and underscores.
struct ClosePath {
    const char* name;
    std::function<void(TConfigForm&)> close;
};

// Four ways a user can end the dialog. The system menu is played by delivering its WM_SYSCOMMAND
// message to the form, and Alt+F4 is typed into an edit, so the key has to get from a child
// control to the form.
const ClosePath kClosePaths[] = {
    {"OK", [](TConfigForm& form) { form.OK_Button->Click(); }},
    {"CloseBox", [](TConfigForm& form) { form.UserClose(); }},
    {"SystemMenu",
     [](TConfigForm& form) {
         TMessage message;
         message.Msg = WM_SYSCOMMAND;
         message.WParam = SC_CLOSE;
         form.DeliverMessage(message);
     }},
    {"AltF4", [](TConfigForm& form) { form.Timer_Edit->UserKeyDown(VK_F4, ssAlt); }},
};

class ConfigClosePathTest : public ConfigFormTest,
                            public ::testing::WithParamInterface<ClosePath> {};

TEST_P(ConfigClosePathTest, WritesAllNineValuesAndEndsTheProgram) {
    // The record is filled before the dialog opens, because the form takes its values from it. The
    // edits after that go through the controls, so the saved file shows whether both kinds arrive.
    SaverSettings.PlayLoop = false;
    SaverSettings.PlaySequential = true;
    TConfigForm& form = OpenPlaying(20);
    backend.RunFor(300);
    form.Width_Edit->UserSetText("800");
    // One step up takes the height from 480 to the 481 expected below.
    form.Height_UpDown->Click(btNext);
    form.Timer_Edit->UserSetText("60");
    form.FullScreen_CheckBox->Click();
    form.HighQuality_CheckBox->Click();
    // This file does not exist and is not loaded: closing saves the text of the edit, not the name
    // of the movie being shown.
    form.FileName_Edit->UserSetText(folder / "typed but never played.swf");

    GetParam().close(form);

    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(form.Timer1->Enabled());
    // The whole list is compared, so a missing, extra or reordered line fails too.
    const std::vector<std::string> nine = {
        "SCREEN/FULL_SCREEN=1",   "SCREEN/WIDTH=800",
        "SCREEN/HEIGHT=481",      "FILE/IMAGE_FILE=" + (folder / "typed but never played.swf"),
        "FLASH/HIGH_QUALITY=0",   "PLAY_MODE/LOOP=0",
        "PLAY_MODE/SEQUENTIAL=1", "PLAY_MODE/RANDOM=0",
        "TIMER/TIME_OUT=60"};
    EXPECT_EQ(SavedLines(), nine);
}

INSTANTIATE_TEST_SUITE_P(EveryPath, ConfigClosePathTest, ::testing::ValuesIn(kClosePaths),
                         [](const auto& path) { return std::string(path.param.name); });

TEST_F(ConfigFormTest, ClosingKeepsOtherLinesOfTheFile) {
    // 0x280 is 640, and the save writes it back in decimal. The foreign NOTE line and the nine
    // values of the record make the ten lines counted below.
    WriteText(SettingsFile(), "[EXTRA]\nNOTE=kept\n[SCREEN]\nWIDTH=0x280\n");
    TConfigForm& form = OpenPlaying(5);
    form.OK_Button->Click();
    EXPECT_EQ(Saved("EXTRA/NOTE"), "kept");
    EXPECT_EQ(Saved("SCREEN/WIDTH"), "640");
    EXPECT_EQ(SavedLines().size(), 10u);
}

class ConfigRefusedSaveTest : public ConfigFormTest {
  protected:
    // Closing fails: the box names the file, the dialog stays, the old file is whole.
    void ExpectRefusedClose(TConfigForm& form) {
        // The answer is set up before the click, since the box opens and closes within Click.
        backend.AnswerMessageBox(IDOK);
        form.OK_Button->Click();
        // ASSERT keeps the index below in range, but it leaves only this helper: the calling test
        // goes on.
        ASSERT_EQ(backend.MessageBoxes().size(), 1u);
        EXPECT_NE(backend.MessageBoxes()[0].text.find(SettingsFile()), std::string::npos)
            << backend.MessageBoxes()[0].text;
        EXPECT_EQ(backend.MessageBoxes()[0].flags & MB_ICONERROR, UINT{MB_ICONERROR});
        EXPECT_FALSE(Application->Terminated());
        EXPECT_FALSE(form.Timer1->Enabled()) << "the frame display stands still";
    }
};

TEST_F(ConfigRefusedSaveTest, AFileThatCannotBeWrittenKeepsTheDialogAndTheOldFile) {
    const std::string before = "[SCREEN]\nWIDTH=1024\n; a note of the user\n";
    WriteText(SettingsFile(), before);
    TConfigForm& form = OpenPlaying(5);
    form.Width_Edit->UserSetText("800");
    {
        // Nine settings do not fit into 16 bytes, so the save fails partway. The limit ends with
        // this block, which lets the second close go through.
        FileSizeLimit limit(16);
        ExpectRefusedClose(form);
    }
    EXPECT_EQ(ReadText(SettingsFile()), before);
    form.OK_Button->Click();
    EXPECT_TRUE(Application->Terminated()) << "closing again saves";
    EXPECT_EQ(Saved("SCREEN/WIDTH"), "800");
}

TEST_F(ConfigRefusedSaveTest, AFolderInThePlaceOfTheFileIsReportedNotReplaced) {
    std::filesystem::create_directory(SettingsFile());
    // A file inside shows whether the folder was emptied or replaced on the way: its text must
    // still be there afterwards.
    WriteText(SettingsFile() + "/inside", "kept");
    TConfigForm& form = OpenPlaying(5);
    ExpectRefusedClose(form);
    EXPECT_TRUE(std::filesystem::is_directory(SettingsFile()));
    EXPECT_EQ(ReadText(SettingsFile() + "/inside"), "kept");
}

} // namespace
