// The dialog's preview: loading, following the frame every 100 ms, seeking from
// the track bar, pausing, browsing and the missing-file message.

#include "ConfigFixture.h"
#include "forms/ConfigNumbers.h"

namespace {

class ConfigPreviewTest : public ConfigFormTest {
  protected:
    // The state of a dialog that has loaded nothing: the track bar still has its designed range of
    // 10, and both counters read zero.
    void ExpectIdle(const TConfigForm& form) {
        EXPECT_FALSE(form.Pause_Button->Enabled());
        EXPECT_EQ(form.Pause_Button->Caption(), "Pause");
        EXPECT_FALSE(form.Timer1->Enabled());
        EXPECT_EQ(form.Frame_Label->Caption(), "000000");
        EXPECT_EQ(form.Current_Label->Caption(), "000000");
        EXPECT_EQ(form.Frame_TrackBar->Max(), 10);
        EXPECT_EQ(form.Frame_TrackBar->Position(), 0);
    }

    // The labels and the track bar show the control's current frame.
    void ExpectFollowing(const TConfigForm& form) {
        // The labels move on the form's timer and the frame on the control's, so this holds just
        // after a tick. The tests call it after running a whole number of 100 ms intervals.
        const int frame = form.ShockwaveFlash1->FrameNum();
        EXPECT_EQ(form.Current_Label->Caption(), FrameText(frame));
        EXPECT_EQ(form.Frame_TrackBar->Position(), frame);
    }

    // Counts all boxes since the backend was made, so a second, unexpected message fails here as
    // well.
    const glimmer::headless::MessageBoxCall& OnlyMessage() {
        EXPECT_EQ(backend.MessageBoxes().size(), 1u);
        return backend.MessageBoxes().back();
    }
};

class ConfigMissingAtOpenTest : public ConfigPreviewTest,
                                public ::testing::WithParamInterface<const char*> {
  protected:
    // Turns the parameter into a path only once the test runs, because the scratch folder does not
    // exist when the parameters are listed. A word other than the two tested ends up as the
    // missing file.
    std::string NameFor(const std::string& what) {
        if (what == "Empty") {
            return "";
        }
        if (what == "Folder") {
            return folder.Path();
        }
        return folder / "gone.swf";
    }
};

TEST_P(ConfigMissingAtOpenTest, ReportsTheFileWhileCreatingAndStaysIdle) {
    // Both the name and the answer must be in place before Open, as the load and its message
    // happen during the form's creation.
    SaverSettings.ImageFile = NameFor(GetParam());
    backend.AnswerMessageBox(IDOK);
    TConfigForm& form = Open();
    const auto& message = OnlyMessage();
    EXPECT_EQ(message.text, "File: " + SaverSettings.ImageFile + " Not Exist");
    EXPECT_EQ(message.caption, "Error");
    EXPECT_EQ(message.flags & MB_ICONERROR, UINT{MB_ICONERROR});
    EXPECT_FALSE(form.Visible()) << "shown before the dialog itself";
    ExpectIdle(form);
    // Ten intervals of the 100 ms timer: had it been started, the labels or the track bar would
    // have had their chance to change.
    backend.RunFor(1000);
    ExpectIdle(form);
}

INSTANTIATE_TEST_SUITE_P(Names, ConfigMissingAtOpenTest,
                         ::testing::Values("Empty", "Folder", "MissingFile"));

TEST_F(ConfigPreviewTest, AnEmptyNameReadsWithTwoBlanksTogether) {
    backend.AnswerMessageBox(IDOK);
    // Nothing has set a name here, so the fixed texts before and after it meet, each bringing a
    // blank.
    Open();
    EXPECT_EQ(OnlyMessage().text, "File:  Not Exist");
}

TEST_F(ConfigPreviewTest, AFileThatIsNoMovieLoadsNothingAndRaisesNothing) {
    SaverSettings.ImageFile = folder / "notes.swf";
    WriteText(SaverSettings.ImageFile, "not a movie at all");
    TConfigForm& form = Open();
    EXPECT_TRUE(backend.MessageBoxes().empty());
    // The file exists, so there is no message, but loading it yields no frames: the range becomes
    // 0 instead of staying at the designed 10. Nothing plays, hence the Continue on the button.
    EXPECT_EQ(form.Frame_TrackBar->Max(), 0);
    EXPECT_EQ(form.Frame_Label->Caption(), "000000");
    EXPECT_EQ(form.Pause_Button->Caption(), "Continue");
    backend.RunFor(1000);
    EXPECT_EQ(form.Current_Label->Caption(), "000000");
    form.OK_Button->Click();
    // The name is saved even though it could not be played.
    EXPECT_EQ(Saved("FILE/IMAGE_FILE"), folder / "notes.swf");
}

TEST_F(ConfigPreviewTest, AMovieOf120FramesSpansTheTrackBarAndIsFollowed) {
    TConfigForm& form = OpenPlaying(120);
    EXPECT_EQ(form.ShockwaveFlash1->Movie(), SaverSettings.ImageFile);
    EXPECT_EQ(form.Frame_TrackBar->Min(), 0);
    // The range ends at the frame count, while frames are numbered from 0 to 119, so the far end
    // of the bar lies one past the last frame.
    EXPECT_EQ(form.Frame_TrackBar->Max(), 120);
    EXPECT_EQ(form.Frame_Label->Caption(), "000120");
    EXPECT_EQ(form.Current_Label->Caption(), "000000");
    EXPECT_TRUE(form.Pause_Button->Enabled());
    EXPECT_EQ(form.Pause_Button->Caption(), "Pause");
    EXPECT_TRUE(form.Timer1->Enabled());

    backend.RunFor(1000);
    // A loose bound: the point is that the movie moves and the display follows, not its exact
    // rate.
    EXPECT_GT(form.ShockwaveFlash1->FrameNum(), 5);
    ExpectFollowing(form);
}

TEST_F(ConfigPreviewTest, MovingTheTrackBarSeeksAndTicksDoNot) {
    TConfigForm& form = OpenPlaying(120);
    backend.RunFor(500);
    // Paused first, so that no frames are entered and a repaint can be put down to the seek.
    form.Pause_Button->Click();
    ASSERT_FALSE(form.ShockwaveFlash1->Playing());

    form.Show();
    // A seek cannot be watched directly, so the control's repaint requests stand in for it.
    const auto seeks = [&] { return backend.PeerOf(*form.ShockwaveFlash1)->invalidations; };
    const int before = seeks();
    form.Frame_TrackBar->UserSetPosition(60);
    EXPECT_EQ(form.ShockwaveFlash1->FrameNum(), 60);
    EXPECT_EQ(form.Pause_Button->Caption(), "Continue");
    EXPECT_GT(seeks(), before);
    const int afterDrag = seeks();
    // Ten ticks write the track bar's position from code. If that counted as a move by the user,
    // each would seek the movie to the frame it already shows and the repaints would rise.
    backend.RunFor(1000);
    ExpectFollowing(form);
    EXPECT_EQ(form.ShockwaveFlash1->FrameNum(), 60);
    EXPECT_EQ(seeks(), afterDrag) << "a seek shows as a repaint; ticks ask for none";

    form.Pause_Button->Click();
    const int playingFrom = form.ShockwaveFlash1->FrameNum();
    const int repaintsFrom = seeks();
    backend.RunFor(1000);
    const int framesRun = form.ShockwaveFlash1->FrameNum() - playingFrom;
    ASSERT_GT(framesRun, 5);
    // While playing, new frames repaint too, so the check is an upper limit: seeks caused by ticks
    // would push the count above the number of frames.
    EXPECT_LE(seeks() - repaintsFrom, framesRun) << "one repaint per frame, none for the ticks";

    // GotoFrame(120) is held to the last frame, 119. The bar keeps its 120 here because no tick
    // has run since the move.
    form.Frame_TrackBar->UserSetPosition(120);
    EXPECT_EQ(form.Frame_TrackBar->Position(), 120);
    EXPECT_EQ(form.ShockwaveFlash1->FrameNum(), 119) << "the last frame";
}

TEST_F(ConfigPreviewTest, PauseAndContinueNameTheNextAction) {
    TConfigForm& form = OpenPlaying(120);
    backend.RunFor(500);
    form.Pause_Button->Click();
    EXPECT_FALSE(form.ShockwaveFlash1->Playing());
    EXPECT_EQ(form.Pause_Button->Caption(), "Continue");
    // Compared after a further second, which shows that the movie itself stands still and not just
    // its display.
    const int paused = form.ShockwaveFlash1->FrameNum();
    backend.RunFor(1000);
    EXPECT_EQ(form.ShockwaveFlash1->FrameNum(), paused);
    EXPECT_EQ(form.Current_Label->Caption(), FrameText(paused));

    form.Pause_Button->Click();
    EXPECT_TRUE(form.ShockwaveFlash1->Playing());
    EXPECT_EQ(form.Pause_Button->Caption(), "Pause");
    backend.RunFor(1000);
    EXPECT_GT(form.ShockwaveFlash1->FrameNum(), paused);
    ExpectFollowing(form);
}

TEST_F(ConfigPreviewTest, AMovieThatStopsByItselfIsPlayedAgainByTheButton) {
    TConfigForm& form = OpenPlaying(10);
    backend.RunFor(3000);
    ASSERT_FALSE(form.ShockwaveFlash1->Playing());
    EXPECT_EQ(form.Current_Label->Caption(), "000009");
    // The movie has halted by itself on frame 9, without an earlier click on the button, so this
    // click must start it rather than pause it.
    form.Pause_Button->Click();
    EXPECT_EQ(form.Pause_Button->Caption(), "Pause");
}

TEST_F(ConfigPreviewTest, PlayRestartsTheMovieAndTheNextTickPullsTheTrackBarBack) {
    TConfigForm& form = OpenPlaying(100);
    backend.RunFor(5000);
    ASSERT_GE(form.Frame_TrackBar->Position(), 40);

    // The frame and its label are reset within the click. The track bar's position is left to the
    // next tick, so it is checked only after 100 ms have run.
    form.Play_Button->Click();
    EXPECT_EQ(form.ShockwaveFlash1->FrameNum(), 0);
    EXPECT_EQ(form.Current_Label->Caption(), "000000");
    EXPECT_EQ(form.Frame_TrackBar->Max(), 100);
    backend.RunFor(100);
    // Up to 1 is allowed because the first new frame may fall due within the same interval as the
    // tick. One tick sets both bar and label, so they must agree with each other.
    EXPECT_LE(form.Frame_TrackBar->Position(), 1);
    EXPECT_EQ(form.Current_Label->Caption(), FrameText(form.Frame_TrackBar->Position()));
}

TEST_F(ConfigPreviewTest, PlayTakesANameTypedIntoTheEdit) {
    TConfigForm& form = OpenPlaying(100);
    const std::string other = Movie("other.swf", 30);
    form.FileName_Edit->UserSetText(other);
    // The record changes when Play reads the edit, not with the typing.
    EXPECT_NE(SaverSettings.ImageFile, other) << "typing alone loads nothing";
    form.Play_Button->Click();
    EXPECT_EQ(SaverSettings.ImageFile, other);
    EXPECT_EQ(form.ShockwaveFlash1->Movie(), other);
    EXPECT_EQ(form.Frame_Label->Caption(), "000030");
}

TEST_F(ConfigPreviewTest, BrowseCancelPutsThePresetNameBackAndReloadsIt) {
    TConfigForm& form = OpenPlaying(100);
    const std::string start = SaverSettings.ImageFile;
    backend.RunFor(2000);
    form.FileName_Edit->UserSetText(folder / "typed.swf");

    bool pauseDisabledWhileBrowsing = false;
    std::string frameWhileBrowsing;
    // The function runs while the open dialog is up, the one time the button's disabled state can
    // be seen before the reload enables it again. It also schedules a reading of the label for
    // later in the dialog's stay.
    backend.AnswerOpenDialog(false, "", 500, [&] {
        pauseDisabledWhileBrowsing = !form.Pause_Button->Enabled();
        backend.At(300, [&] { frameWhileBrowsing = form.Current_Label->Caption(); });
    });
    // Read before the click, because Click returns only after the dialog has closed and the movie
    // has been loaded again.
    const std::string frameBefore = form.Current_Label->Caption();
    form.Browse_Button->Click();

    ASSERT_EQ(backend.OpenDialogs().size(), 1u);
    const auto& request = backend.OpenDialogs()[0];
    // The dialog opens at the name in the record, not at the one just typed into the edit.
    EXPECT_EQ(request.fileName, start);
    // The filter is one string whose parts alternate between description and pattern, so its four
    // parts make two entries.
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].description, "FlashMovieFile(*.swf)");
    EXPECT_EQ(request.filters[0].patterns, "*.swf");
    EXPECT_EQ(request.filters[1].description, "ALL(*.*)");
    EXPECT_EQ(request.filters[1].patterns, "*.*");
    EXPECT_TRUE(pauseDisabledWhileBrowsing);
    EXPECT_NE(frameWhileBrowsing, frameBefore) << "the preview kept ticking";

    EXPECT_EQ(form.FileName_Edit->Text(), start);
    EXPECT_EQ(SaverSettings.ImageFile, start);
    EXPECT_EQ(form.ShockwaveFlash1->FrameNum(), 0) << "reloaded from frame 0";
    EXPECT_TRUE(form.Pause_Button->Enabled());
}

TEST_F(ConfigPreviewTest, BrowseOpensAtTheLastChosenFile) {
    TConfigForm& form = OpenPlaying(100);
    const std::string chosen = Movie("chosen.swf", 30);
    backend.AnswerOpenDialog(true, chosen);
    form.Browse_Button->Click();
    EXPECT_EQ(form.FileName_Edit->Text(), chosen);
    EXPECT_EQ(form.Frame_TrackBar->Max(), 30);

    // Cancelling now gives back the chosen file and not the one the dialog started with: the
    // preset follows the last choice.
    backend.AnswerOpenDialog(false, "");
    form.Browse_Button->Click();
    EXPECT_EQ(backend.OpenDialogs().back().fileName, chosen);
    EXPECT_EQ(form.FileName_Edit->Text(), chosen);
}

TEST_F(ConfigPreviewTest, BrowsingToAMissingFileKeepsTheEarlierMovieGoing) {
    TConfigForm& form = OpenPlaying(100);
    const std::string start = SaverSettings.ImageFile;
    backend.RunFor(1000);
    const std::string missing = folder / "missing.swf";
    // Two answers are lined up because the click opens two boxes in turn, the file dialog and then
    // the message.
    backend.AnswerOpenDialog(true, missing);
    backend.AnswerMessageBox(IDOK);
    form.Browse_Button->Click();

    EXPECT_EQ(OnlyMessage().text, "File: " + missing + " Not Exist");
    // From here the record and the control differ: the record holds the missing name, the control
    // still plays the earlier movie.
    EXPECT_EQ(SaverSettings.ImageFile, missing);
    EXPECT_EQ(form.ShockwaveFlash1->Movie(), start);
    // Browsing disables the button and only a successful load enables it again, so it stays off
    // although a movie is running.
    EXPECT_FALSE(form.Pause_Button->Enabled());
    const int before = form.ShockwaveFlash1->FrameNum();
    backend.RunFor(1000);
    EXPECT_GT(form.ShockwaveFlash1->FrameNum(), before);
    ExpectFollowing(form);
    EXPECT_FALSE(form.Pause_Button->Enabled()) << "until the next successful load";

    form.FileName_Edit->UserSetText(start);
    form.Play_Button->Click();
    EXPECT_TRUE(form.Pause_Button->Enabled());
}

class ConfigNewMovieTest : public ConfigPreviewTest, public ::testing::WithParamInterface<int> {};

TEST_P(ConfigNewMovieTest, ANewlyLoadedMovieStartsAtItsFirstFrameWhateverItsLength) {
    const int frames = GetParam();
    TConfigForm& form = OpenPlaying(100);
    backend.RunFor(9000);
    // The old position must lie beyond the shorter lengths, 30 and 2, for those cases to mean
    // anything.
    ASSERT_GE(form.Frame_TrackBar->Position(), 80);
    const std::string next = Movie("next.swf", frames);
    backend.AnswerOpenDialog(true, next);
    form.Browse_Button->Click();

    EXPECT_EQ(form.Frame_TrackBar->Max(), frames);
    // A bar standing at 80 or more cannot keep its place when the range shrinks to 30. If that
    // correction counted as a move by the user, it would seek the new movie towards its end, so
    // both position and frame must read 0.
    EXPECT_EQ(form.Frame_TrackBar->Position(), 0);
    EXPECT_EQ(form.ShockwaveFlash1->FrameNum(), 0);
    EXPECT_TRUE(form.ShockwaveFlash1->Playing());
    EXPECT_EQ(form.Current_Label->Caption(), "000000");
    EXPECT_EQ(form.Frame_Label->Caption(), FrameText(frames));
    backend.RunFor(1000);
    EXPECT_GT(form.ShockwaveFlash1->FrameNum(), 0) << "and plays on from there";
}

// Shorter than the frame reached, longer, and as short as a movie can be.
INSTANTIATE_TEST_SUITE_P(Lengths, ConfigNewMovieTest, ::testing::Values(30, 200, 2));

} // namespace
