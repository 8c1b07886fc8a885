/*
 * Checks the choice of mode from the arguments and from whether the movie file exists, without
 * starting the program. Three tables feed one test that compares the whole TModeChoice: the
 * system's switches, the same switches without a movie, and the words XScreenSaver passes.
 * SwitchLetter is tested on its own at the end.
 */
#include "app/SaverMode.h"

#include <gtest/gtest.h>

namespace {

using Arguments = std::vector<std::string>;

// The defaults describe a choice without a window number, so a case spells out only what differs
// from that.
struct ModeCase {
    Arguments arguments;
    bool imageFileExists;
    SaverMode mode;
    std::string windowNumber = "";
    WindowNumberForm numberForm = WindowNumberForm::Decimal;
    bool inHostWindow = false;
};

// Names the failing case in the output; {"/p", "1234"} with a movie gives "movie exists: [/p]
// [1234]".
std::string Describe(const ModeCase& modeCase) {
    std::string text = modeCase.imageFileExists ? "movie exists:" : "no movie:";
    for (const auto& argument : modeCase.arguments) {
        text += " [" + argument + "]";
    }
    return text;
}

class SaverModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(SaverModeTest, FollowsTheDecisionTable) {
    const auto& expected = GetParam();
    TModeChoice choice = ChooseSaverMode(expected.arguments, expected.imageFileExists);
    EXPECT_EQ(choice.Mode, expected.mode) << Describe(expected);
    EXPECT_EQ(choice.WindowNumber, expected.windowNumber) << Describe(expected);
    EXPECT_EQ(choice.NumberForm, expected.numberForm) << Describe(expected);
    EXPECT_EQ(choice.InHostWindow, expected.inHostWindow) << Describe(expected);
}

constexpr auto Hex = WindowNumberForm::DecimalOrHex;

// The second character decides, so "xs" counts as s, and an argument too short to have one still
// runs. A number is taken only from the next argument: "/P:1234" leaves it empty, and after "/p"
// even "-root" is taken as the number text.
INSTANTIATE_TEST_SUITE_P(
    SystemSwitches, SaverModeTest,
    testing::Values(ModeCase{{"/s"}, true, SaverMode::Run}, ModeCase{{"/S"}, true, SaverMode::Run},
                    ModeCase{{"-s"}, true, SaverMode::Run}, ModeCase{{"xs"}, true, SaverMode::Run},
                    ModeCase{{"/x"}, true, SaverMode::Run}, ModeCase{{"s"}, true, SaverMode::Run},
                    ModeCase{{""}, true, SaverMode::Run}, ModeCase{{}, true, SaverMode::Configure},
                    ModeCase{{"/c"}, true, SaverMode::Configure},
                    ModeCase{{"/C:1234"}, true, SaverMode::Configure},
                    ModeCase{{"/p", "1234"}, true, SaverMode::Preview, "1234"},
                    ModeCase{{"/P:1234"}, true, SaverMode::Preview, ""},
                    ModeCase{{"/a"}, true, SaverMode::ChangePassword, ""},
                    ModeCase{{"/a", "77"}, true, SaverMode::ChangePassword, "77"},
                    ModeCase{{"/p", "-root"}, true, SaverMode::Preview, "-root"}));

// A missing movie overrides every switch, and the window number and its form stay at their
// defaults even for "-window-id".
INSTANTIATE_TEST_SUITE_P(NoMovie, SaverModeTest,
                         testing::Values(ModeCase{{"/s"}, false, SaverMode::Configure},
                                         ModeCase{{"/p", "1234"}, false, SaverMode::Configure},
                                         ModeCase{{"/a"}, false, SaverMode::Configure},
                                         ModeCase{{"-root"}, false, SaverMode::Configure},
                                         ModeCase{
                                             {"-window-id", "0x1a"}, false, SaverMode::Configure}));

// Root words match whole and in exact case, so "-rooted" and "-Root" are plain runs outside a host
// window. A window id wins over "-root" when both are given.
INSTANTIATE_TEST_SUITE_P(
    XScreenSaver, SaverModeTest,
    testing::Values(
        ModeCase{{"-window-id", "0x3a00007"}, true, SaverMode::Preview, "0x3a00007", Hex},
        ModeCase{{"--window-id", "61"}, true, SaverMode::Preview, "61", Hex},
        ModeCase{{"-window-id"}, true, SaverMode::Preview, "", Hex},
        ModeCase{{"-root"}, true, SaverMode::Run, "", WindowNumberForm::Decimal, true},
        ModeCase{{"--root", "-fps"}, true, SaverMode::Run, "", WindowNumberForm::Decimal, true},
        ModeCase{{"-root", "-window-id", "9"}, true, SaverMode::Preview, "9", Hex},
        ModeCase{{"-rooted"}, true, SaverMode::Run}, ModeCase{{"-Root"}, true, SaverMode::Run},
        ModeCase{{"-w"}, true, SaverMode::Run}));

// Without a second character, or without arguments, the result is an empty string and not an
// error.
TEST(SwitchLetterTest, IsTheSecondCharacterLowerCased) {
    EXPECT_EQ(SwitchLetter({"/P", "5"}), "p");
    EXPECT_EQ(SwitchLetter({"-window-id"}), "w");
    EXPECT_EQ(SwitchLetter({"s"}), "");
    EXPECT_EQ(SwitchLetter({}), "");
}

} // namespace
