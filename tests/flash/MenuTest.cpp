/*
 * Checks the control's right-click menu: when it opens, which lines it shows as checked or
 * disabled, and what picking a line does. The headless backend records each menu shown and picks
 * the line queued with AnswerPopupMenu. That answer has to be queued before the click that opens
 * the menu. Tests then read the recorded menu or the control's own state.
 */
#include "FlashFixture.h"
#include "platform/Menus.h"

#include <vector>

namespace {

class FlashMenuTest : public FlashTest {
  protected:
    void RightClick() {
        flash->UserMouseDown(mbRight, 0, 10, 10);
        flash->UserMouseUp(mbRight, 0, 10, 10);
    }

    // The lines of the last menu shown, as "caption", "caption*" (checked) or
    // "(caption)" (disabled).
    std::vector<std::string> LastMenu() const {
        // Needs at least one recorded menu, since back() on an empty list is undefined.
        std::vector<std::string> shown;
        for (const glimmer::MenuLine& line : backend.PopupMenus().back().lines) {
            // The star is added before the brackets, so a line both checked and disabled would
            // read "(caption*)".
            std::string text = line.caption + (line.checked ? "*" : "");
            shown.push_back(line.enabled ? text : "(" + text + ")");
        }
        return shown;
    }
};

TEST_F(FlashMenuTest, NoMenuWhileMenuIsOff) {
    flash->SetMenu(false);
    RightClick();
    EXPECT_TRUE(backend.PopupMenus().empty());
}

TEST_F(FlashMenuTest, MenuShowsPlaybackStateAtTheClick) {
    flash->SetMenu(true);
    flash->SetMovie(WriteMovie("menu.swf", {10, 10.0}));
    // At 300 ms the movie is on frame 3 of 10, with room to step either way, so Forward and Back
    // are both enabled.
    RunUntil(300);
    RightClick();
    ASSERT_EQ(backend.PopupMenus().size(), 1u);
    EXPECT_EQ(backend.PopupMenus().back().control, flash);
    EXPECT_EQ(backend.PopupMenus().back().at, (TPoint{10, 10}));
    EXPECT_EQ(LastMenu(), (std::vector<std::string>{"Play*", "Loop", "-", "Rewind", "Forward",
                                                    "Back", "-", "Low", "Medium", "High*"}));

    flash->StopPlay();
    // Frames count from 0, so 9 is the last of ten and Forward has nowhere to go.
    flash->GotoFrame(9);
    flash->SetLoop(true);
    RightClick();
    EXPECT_EQ(LastMenu(), (std::vector<std::string>{"Play", "Loop*", "-", "Rewind", "(Forward)",
                                                    "Back", "-", "Low", "Medium", "High*"}));
}

TEST_F(FlashMenuTest, PlaybackLinesAreDisabledWithoutAMovie) {
    flash->SetMenu(true);
    RightClick();
    // The quality lines stay enabled because they set the control and need no movie.
    EXPECT_EQ(LastMenu(),
              (std::vector<std::string>{"(Play)", "(Loop)", "-", "(Rewind)", "(Forward)", "(Back)",
                                        "-", "Low", "Medium", "High*"}));
}

// The line to pick, with the frame and playing state expected right after it.
struct MenuAction {
    const char* line;
    int frame;
    bool playing;
};

class FlashMenuActionTest : public FlashMenuTest,
                            public ::testing::WithParamInterface<MenuAction> {};

TEST_P(FlashMenuActionTest, PickingALineActsOnTheMovie) {
    flash->SetMenu(true);
    flash->SetMovie(WriteMovie("act.swf", {10, 10.0}));
    RunUntil(400);
    backend.AnswerPopupMenu(GetParam().line);
    RightClick();
    EXPECT_EQ(flash->FrameNum(), GetParam().frame);
    EXPECT_EQ(flash->Playing(), GetParam().playing);
    // An answer still queued would mean that no menu took it.
    EXPECT_TRUE(backend.ScriptsUsedUp());
}

// Each case starts playing on frame 4. Picking the checked Play line pauses there, and Rewind,
// Forward and Back move to frames 0, 5 and 3 and stop as well.
INSTANTIATE_TEST_SUITE_P(Lines, FlashMenuActionTest,
                         ::testing::Values(MenuAction{"Play", 4, false},
                                           MenuAction{"Rewind", 0, false},
                                           MenuAction{"Forward", 5, false},
                                           MenuAction{"Back", 3, false}, MenuAction{"", 4, true}));

TEST_F(FlashMenuTest, PlayLineResumesAPausedMovie) {
    flash->SetMenu(true);
    flash->SetMovie(WriteMovie("resume.swf", {10, 10.0}));
    RunUntil(200);
    flash->StopPlay();
    backend.AnswerPopupMenu("Play");
    RightClick();
    EXPECT_TRUE(flash->Playing());
    // The movie paused on frame 2, and another 200 ms at 100 ms a frame brings it to 4.
    RunUntil(400);
    EXPECT_EQ(flash->FrameNum(), 4);
}

TEST_F(FlashMenuTest, LoopAndQualityLinesChangeTheControl) {
    flash->SetMenu(true);
    flash->SetMovie(WriteMovie("flags.swf", {10, 10.0}));
    backend.AnswerPopupMenu("Loop");
    RightClick();
    EXPECT_TRUE(flash->Loop());
    backend.AnswerPopupMenu("Medium");
    RightClick();
    EXPECT_EQ(flash->Quality2(), "Medium");
    backend.AnswerPopupMenu("Low");
    RightClick();
    EXPECT_EQ(flash->Quality(), 0);
    // The clock stood still during the clicks, so 1500 ms is 15 frames, and 15 modulo 10 frames
    // leaves frame 5.
    RunUntil(1500);
    EXPECT_TRUE(flash->Playing()) << "looping now, so it went on past its last frame";
    EXPECT_EQ(flash->FrameNum(), 5);
}

TEST_F(FlashMenuTest, LeftClickOpensNoMenu) {
    flash->SetMenu(true);
    flash->UserMouseDown(mbLeft, 0, 10, 10);
    flash->UserMouseUp(mbLeft, 0, 10, 10);
    EXPECT_TRUE(backend.PopupMenus().empty());
}

} // namespace
