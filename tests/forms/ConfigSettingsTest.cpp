// The dialog's controls and the record: the stored values into the controls at
// creation, every change straight back into the record.

#include "ConfigFixture.h"

namespace {

// One row of the play mode table: the three flags as stored before the dialog opens, then the
// button and flags expected once it is open. The flags afterwards are compared before any click,
// so they show what opening the dialog does to the record by itself.
struct PlayModeCase {
    bool loop, sequential, random;
    const char* checked; // the one button checked afterwards, or "" for none
    bool loopAfter, sequentialAfter, randomAfter;
};

// All eight combinations of the three flags. Sequential wins wherever it is set, Random beats
// Loop, and Loop remains only when it stands alone: {true, false, true} settles as Random, {true,
// true, true} as Sequential. With no flag set, no button is checked and the record stays all
// false.
const PlayModeCase kPlayModes[] = {
    {true, false, false, "Loop_RadioButton", true, false, false},
    {false, true, false, "Sequential_RadioButton", false, true, false},
    {false, false, true, "Random_RadioButton", false, false, true},
    {true, true, false, "Sequential_RadioButton", false, true, false},
    {true, false, true, "Random_RadioButton", false, false, true},
    {false, true, true, "Sequential_RadioButton", false, true, false},
    {true, true, true, "Sequential_RadioButton", false, true, false},
    {false, false, false, "", false, false, false},
};

class ConfigPlayModeTest : public ConfigFormTest,
                           public ::testing::WithParamInterface<PlayModeCase> {};

TEST_P(ConfigPlayModeTest, StoredFlagsSettleAsTheButtonsClickAndCloseWritesThem) {
    const PlayModeCase& mode = GetParam();
    // The flags go into the record before the form opens, because opening is the step that reads
    // them and settles a conflict.
    SaverSettings.PlayLoop = mode.loop;
    SaverSettings.PlaySequential = mode.sequential;
    SaverSettings.PlayRandom = mode.random;
    TConfigForm& form = OpenPlaying(5);

    // The names of all checked buttons are joined, so two buttons checked at once give a longer
    // string that matches no row, and none checked gives the empty string of the last row.
    std::string checked;
    for (TRadioButton* button :
         {form.Loop_RadioButton, form.Sequential_RadioButton, form.Random_RadioButton}) {
        if (button->Checked()) {
            checked += button->Name();
        }
    }
    EXPECT_EQ(checked, mode.checked);
    EXPECT_EQ(SaverSettings.PlayLoop, mode.loopAfter);
    EXPECT_EQ(SaverSettings.PlaySequential, mode.sequentialAfter);
    EXPECT_EQ(SaverSettings.PlayRandom, mode.randomAfter);

    // Closing has to write the settled flags, not the ones first stored. Saved answers "(missing)"
    // for an absent key, so a flag that is off must still be written, as "0".
    form.OK_Button->Click();
    EXPECT_EQ(Saved("PLAY_MODE/LOOP"), mode.loopAfter ? "1" : "0");
    EXPECT_EQ(Saved("PLAY_MODE/SEQUENTIAL"), mode.sequentialAfter ? "1" : "0");
    EXPECT_EQ(Saved("PLAY_MODE/RANDOM"), mode.randomAfter ? "1" : "0");
}

INSTANTIATE_TEST_SUITE_P(AllCombinations, ConfigPlayModeTest, ::testing::ValuesIn(kPlayModes));

TEST_F(ConfigFormTest, AClickedPlayModeIsTheOnlyOneInTheRecord) {
    // Loop starts cleared, so its true value at the end has to come from the click on its button.
    SaverSettings.PlayLoop = false;
    TConfigForm& form = OpenPlaying(5);
    form.Random_RadioButton->Click();
    EXPECT_TRUE(SaverSettings.PlayRandom);
    form.Loop_RadioButton->Click();
    EXPECT_TRUE(SaverSettings.PlayLoop);
    // The Random flag was set by the click before, so this shows that a new choice clears the old
    // flag as well as the old button.
    EXPECT_FALSE(SaverSettings.PlayRandom || SaverSettings.PlaySequential);
    EXPECT_FALSE(form.Random_RadioButton->Checked());
}

TEST_F(ConfigFormTest, StoredNumbersShowInTheirEditsAndStayAsStored) {
    SaverSettings.ScreenWidth = 1024;
    SaverSettings.ScreenHeight = 768;
    SaverSettings.TimeOut = 45;
    TConfigForm& form = OpenPlaying(5);
    EXPECT_EQ(form.Width_Edit->Text(), "1024");
    EXPECT_EQ(form.Height_Edit->Text(), "768");
    EXPECT_EQ(form.Timer_Edit->Text(), "45");
    // Filling an edit may run the same change handling as typing does, so the record is compared
    // again to show that opening the dialog left it alone.
    EXPECT_EQ(SaverSettings.ScreenWidth, 1024);
    EXPECT_EQ(SaverSettings.ScreenHeight, 768);
    EXPECT_EQ(SaverSettings.TimeOut, 45);
    form.OK_Button->Click();
    EXPECT_EQ(Saved("SCREEN/WIDTH"), "1024");
}

// Both numbers lie outside what the arrows can reach: they stop at 0 for the width and at 1000 for
// the timer. Limiting happens on an arrow click, not on opening, showing or saving.
TEST_F(ConfigFormTest, StoredNumbersBeyondTheUpDownRangesShowAsStored) {
    SaverSettings.ScreenWidth = 5000;
    SaverSettings.TimeOut = -5;
    TConfigForm& form = OpenPlaying(5);
    form.Show();
    EXPECT_EQ(form.Width_Edit->Text(), "5000");
    EXPECT_EQ(form.Timer_Edit->Text(), "-5");
    form.OK_Button->Click();
    EXPECT_EQ(Saved("SCREEN/WIDTH"), "5000");
    EXPECT_EQ(Saved("TIMER/TIME_OUT"), "-5");
}

// Numbers a hand-edited file may hold that the up-downs' 16 bits cannot.
const std::int32_t kStoredBeyondSixteenBits[] = {40000, 70000, -40000, 2147483647, -2147483647 - 1};

// Runs its test once for each number. A signed 16-bit position ends at 32767, so 40000 cut to 16
// bits would come back as -25536 and 70000 as 4464; either would show up as a changed text. The
// last two numbers are the ends of the 32-bit range.
class ConfigStoredNumberTest : public ConfigFormTest,
                               public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(ConfigStoredNumberTest, AStoredNumberTheUpDownCannotHoldShowsAndSavesUnchanged) {
    const std::int32_t stored = GetParam();
    // One text serves for both the edits and the saved file, since neither may alter the number.
    const std::string text = std::to_string(stored);
    SaverSettings.ScreenWidth = stored;
    SaverSettings.ScreenHeight = stored;
    SaverSettings.TimeOut = stored;
    TConfigForm& form = OpenPlaying(5);
    form.Show();
    EXPECT_EQ(form.Width_Edit->Text(), text);
    EXPECT_EQ(form.Height_Edit->Text(), text);
    EXPECT_EQ(form.Timer_Edit->Text(), text);
    form.OK_Button->Click();
    EXPECT_EQ(Saved("SCREEN/WIDTH"), text);
    EXPECT_EQ(Saved("SCREEN/HEIGHT"), text);
    EXPECT_EQ(Saved("TIMER/TIME_OUT"), text);
}

INSTANTIATE_TEST_SUITE_P(Numbers, ConfigStoredNumberTest,
                         ::testing::ValuesIn(kStoredBeyondSixteenBits));

// The step is limited to the range from the full stored number: 40000 plus one lands on 1000, and
// -70000 minus one lands on 0, although the arrow pointed down. Had 40000 been cut to 16 bits
// first, it would be negative and the step would end at the low end instead.
TEST_F(ConfigFormTest, AnArrowOnAStoredNumberBeyondTheRangeStepsIntoTheRange) {
    SaverSettings.TimeOut = 40000;
    SaverSettings.ScreenWidth = -70000;
    TConfigForm& form = OpenPlaying(5);
    form.Show();
    form.Timer_UpDown->Click(btNext);
    form.Width_UpDown->Click(btPrev);
    EXPECT_EQ(form.Timer_Edit->Text(), "1000");
    EXPECT_EQ(SaverSettings.TimeOut, 1000);
    EXPECT_EQ(form.Width_Edit->Text(), "0");
    EXPECT_EQ(SaverSettings.ScreenWidth, 0);
}

// A text as typed, the number the record must hold right after typing, and the text the settings
// file must hold after OK. The last can differ from the first: "12px" is written as "12".
struct TypedNumber {
    const char* text;
    std::int32_t stored;
    const char* written;
};

// Reading skips leading blanks, takes one sign and stops at the first character that is no digit.
// So "  +7" gives 7, while "- 5" gives 0 because a blank follows the sign. Text without a leading
// number gives 0, and a number too large stops at the 32-bit maximum instead of wrapping.
const TypedNumber kTypedNumbers[] = {
    {"abc", 0, "0"},        {"-20", -20, "-20"}, {"5000", 5000, "5000"},
    {"1024", 1024, "1024"}, {"12px", 12, "12"},  {"  +7", 7, "7"},
    {"", 0, "0"},           {"- 5", 0, "0"},     {"99999999999", 2147483647, "2147483647"},
};

class ConfigTypedNumberTest : public ConfigFormTest,
                              public ::testing::WithParamInterface<TypedNumber> {};

TEST_P(ConfigTypedNumberTest, EachEditStoresItsTextAsAtolReadsIt) {
    const TypedNumber& typed = GetParam();
    TConfigForm& form = OpenPlaying(5);
    struct Field {
        TEdit* edit;
        // A reference into the global record, so that each comparison reads the value as it is
        // after typing; a copy would keep the number from before.
        const std::int32_t& value;
        const char* key;
    };
    const Field fields[] = {{form.Width_Edit, SaverSettings.ScreenWidth, "SCREEN/WIDTH"},
                            {form.Height_Edit, SaverSettings.ScreenHeight, "SCREEN/HEIGHT"},
                            {form.Timer_Edit, SaverSettings.TimeOut, "TIMER/TIME_OUT"}};
    for (const Field& field : fields) {
        // The record is compared straight after each edit is typed into, before OK, because a
        // change must not wait for the dialog to close.
        field.edit->UserSetText(typed.text);
        EXPECT_EQ(field.value, typed.stored) << field.key;
    }
    form.OK_Button->Click();
    // Text that is no number, such as "abc", is taken as 0 without a message.
    EXPECT_TRUE(backend.MessageBoxes().empty());
    for (const Field& field : fields) {
        EXPECT_EQ(Saved(field.key), typed.written) << field.key;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ConfigTypedNumberTest, ::testing::ValuesIn(kTypedNumbers));

TEST_F(ConfigFormTest, UpDownArrowsStepWithinTheirRangeAndStoreTheValue) {
    // One below the top of the range: the first click reaches 1000 and the second has to stay
    // there.
    SaverSettings.TimeOut = 999;
    TConfigForm& form = OpenPlaying(5);
    form.Timer_UpDown->Click(btNext);
    form.Timer_UpDown->Click(btNext);
    EXPECT_EQ(form.Timer_Edit->Text(), "1000");
    EXPECT_EQ(SaverSettings.TimeOut, 1000);

    // The arrow must start from the typed 0. If it stepped from the height the dialog opened with,
    // the edit would show that height less one.
    form.Height_Edit->UserSetText("0");
    form.Height_UpDown->Click(btPrev);
    EXPECT_EQ(form.Height_Edit->Text(), "0");
    EXPECT_EQ(SaverSettings.ScreenHeight, 0);
}

TEST_F(ConfigFormTest, FullScreenDisablesTheSizeEditsButNotTheirArrows) {
    TConfigForm& form = OpenPlaying(5);
    form.FullScreen_CheckBox->Click();
    EXPECT_TRUE(SaverSettings.FullScreen);
    EXPECT_FALSE(form.Width_Edit->Enabled());
    EXPECT_FALSE(form.Height_Edit->Enabled());
    EXPECT_TRUE(form.Width_UpDown->Enabled());

    form.Width_Edit->UserSetText("1");
    EXPECT_EQ(form.Width_Edit->Text(), "640") << "a disabled edit takes no typing";
    // The arrows change the text of a disabled edit, and the change still reaches the record: 640
    // becomes 641 and 480 becomes 479.
    form.Width_UpDown->Click(btNext);
    form.Height_UpDown->Click(btPrev);
    EXPECT_EQ(form.Width_Edit->Text(), "641");
    EXPECT_EQ(SaverSettings.ScreenWidth, 641);
    EXPECT_EQ(SaverSettings.ScreenHeight, 479);

    form.FullScreen_CheckBox->Click();
    EXPECT_FALSE(SaverSettings.FullScreen);
    EXPECT_TRUE(form.Width_Edit->Enabled() && form.Height_Edit->Enabled());
}

TEST_F(ConfigFormTest, AStoredFullScreenOpensWithTheSizeEditsDisabled) {
    SaverSettings.FullScreen = true;
    TConfigForm& form = OpenPlaying(5);
    EXPECT_TRUE(form.FullScreen_CheckBox->Checked());
    EXPECT_FALSE(form.Width_Edit->Enabled() || form.Height_Edit->Enabled());
    // Checking the box from the stored value must not act like a user's click, which would turn
    // the flag off again.
    EXPECT_TRUE(SaverSettings.FullScreen);
}

TEST_F(ConfigFormTest, HighQualityFollowsTheBoxOnTheRunningPreview) {
    TConfigForm& form = OpenPlaying(40);
    backend.RunFor(500);
    // Without a running preview the click below would prove nothing about a change during play, so
    // the test stops here if it is not playing.
    ASSERT_TRUE(form.ShockwaveFlash1->Playing());
    EXPECT_EQ(form.ShockwaveFlash1->Quality(), ShockwaveFlashObjects::QualityHigh);

    form.HighQuality_CheckBox->Click();
    EXPECT_FALSE(SaverSettings.HighQuality);
    EXPECT_EQ(form.ShockwaveFlash1->Quality(), ShockwaveFlashObjects::QualityLow);
    EXPECT_TRUE(form.ShockwaveFlash1->Playing());

    // Starting the movie again must keep the low quality rather than return to high.
    form.Play_Button->Click();
    EXPECT_EQ(form.ShockwaveFlash1->Quality(), ShockwaveFlashObjects::QualityLow);
    form.OK_Button->Click();
    EXPECT_EQ(Saved("FLASH/HIGH_QUALITY"), "0");
}

TEST_F(ConfigFormTest, AStoredLowQualityOpensUncheckedAndPlaysLow) {
    SaverSettings.HighQuality = false;
    TConfigForm& form = OpenPlaying(5);
    EXPECT_FALSE(form.HighQuality_CheckBox->Checked());
    // The unchecked box must not write a changed flag back while the dialog is being filled.
    EXPECT_FALSE(SaverSettings.HighQuality);
    EXPECT_EQ(form.ShockwaveFlash1->Quality(), ShockwaveFlashObjects::QualityLow);
}

TEST_F(ConfigFormTest, TheVersionLabelShowsTheModulesFileVersion) {
    TConfigForm& form = OpenPlaying(5);
    EXPECT_EQ(form.Ver_Label->Caption(), "Ver. 1.0.0.17");
}

} // namespace
