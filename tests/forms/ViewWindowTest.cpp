// The viewer window: its layout, its size in each kind of run, the input that
// ends a run, and the two window messages it filters.

#include "ViewTestSupport.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

// Creates the viewer window on a simulated desktop and checks where it lies, whose child it is,
// and which input ends the run. Settings, preview and host records, foreign windows and the
// pointer are set up first, since the form takes its layout from them as it is made. CreateViewer
// stops after creation, while StartViewer also shows the form, so a test can tell what belongs to
// which step. Answers come from the form itself, from its peer in the backend, and from the
// backend's log of cursor, capture and system calls.
class ViewWindowTest : public ViewTest {
  protected:
    // A movie to play, so that the movie area is placed.
    void ChooseMovie() {
        // This has to come after NewRun, which clears the chosen file again.
        SaverSettings.ImageFile = folder / "chosen.swf";
        WriteMovie(SaverSettings.ImageFile, 20, MoviePace::Moving);
    }

    // The parent is registered with the current backend, so this too must follow NewRun, which
    // replaces the backend and resets PreviewState.
    void UsePreview(HWND parent, const TRect& rect) {
        Backend().AddForeignWindow(parent, rect);
        PreviewState = TPreviewState{true, parent, rect};
    }
};

TEST_F(ViewWindowTest, StoredLayout) {
    TViewForm& form = CreateViewer();
    EXPECT_EQ(ViewForm, &form);
    EXPECT_EQ(form.Name(), "ViewForm");
    EXPECT_EQ(form.BorderStyle(), bsNone);
    EXPECT_EQ(form.BorderIcons(), 0u);
    EXPECT_EQ(form.Color(), clBlack);
    EXPECT_EQ(form.Caption(), "ViewForm");
    EXPECT_TRUE(form.KeyPreview());
    EXPECT_FALSE(form.Timer2->Enabled()) << "nothing to play";
    EXPECT_EQ(form.Timer2->Interval(), 1000u);
    // Without a movie the area keeps its stored place. With one it would be centred or stretched
    // during creation.
    EXPECT_EQ(form.ShockwaveFlash2->BoundsRect(), RectOfSize(176, 120, 640, 480));
    EXPECT_EQ(form.ShockwaveFlash2->Parent(), &form);
    EXPECT_TRUE(form.ShockwaveFlash2->AutoStart());
    EXPECT_FALSE(form.ShockwaveFlash2->Menu());
    EXPECT_FALSE(form.ShockwaveFlash2->Loop());
    EXPECT_EQ(form.ShockwaveFlash2->Scale(), "ShowAll");
}

TEST_F(ViewWindowTest, FullScreenRunTakesTheScreenAndTheMouse) {
    ChooseMovie();
    // The form is created but not shown, so the size, the hidden cursor and the mouse capture
    // checked below are all in place before the first show.
    TViewForm& form = CreateViewer();
    EXPECT_EQ(form.BoundsRect(), RectOfSize(0, 0, 1024, 768));
    EXPECT_FALSE(Backend().CursorVisible());
    EXPECT_EQ(Backend().CapturedWindow(), form.Handle());
    EXPECT_EQ(form.PlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(form.StartCursorPos, (TPoint{512, 384}));
    EXPECT_EQ(form.ImeMode(), imDisable);
    EXPECT_EQ(form.TitleTicks, 0);
    // The peer keeps the parameters the window was created with. A full-screen run is a popup
    // without a parent, where preview and hosted runs are children.
    const auto* peer = Backend().PeerOf(form);
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->params.WndParent, 0u);
    EXPECT_NE(peer->params.Style & WS_POPUP, 0u);
    EXPECT_EQ(peer->params.Style & WS_CHILD, 0u);
}

TEST_F(ViewWindowTest, MovieAreaIsCentredWithSignedHalving) {
    struct Case {
        bool fullScreen;
        int width, height;
        TRect expected;
    };
    // Half the difference to the 1024 x 768 screen is cut towards zero: 640 gives 384 / 2 = 192,
    // 1025 gives -1 / 2 = 0, and 1027 gives -3 / 2 = -1. Rounding down would give -1 and -2 for
    // the last two.
    const Case cases[] = {
        {false, 640, 480, RectOfSize(192, 144, 640, 480)},
        {false, 1025, 1000, RectOfSize(0, -116, 1025, 1000)},
        {false, 1027, 771, RectOfSize(-1, -1, 1027, 771)},
        {false, 101, 51, RectOfSize(461, 358, 101, 51)},
        {true, 640, 480, RectOfSize(0, 0, 1024, 768)},
    };
    for (const Case& c : cases) {
        NewRun();
        ChooseMovie();
        SaverSettings.FullScreen = c.fullScreen;
        SaverSettings.ScreenWidth = c.width;
        SaverSettings.ScreenHeight = c.height;
        TViewForm& form = CreateViewer();
        EXPECT_EQ(form.ShockwaveFlash2->BoundsRect(), c.expected)
            << c.width << "x" << c.height << (c.fullScreen ? " full screen" : "");
        EXPECT_EQ(form.FlashWidth, c.fullScreen ? 1024 : c.width);
        EXPECT_EQ(form.FlashHeight, c.fullScreen ? 768 : c.height);
    }
}

TEST_F(ViewWindowTest, PointerMayMoveThirtyPixelsOnEachAxis) {
    struct Case {
        int dx, dy;
        bool ends;
    };
    // The limit of 30 is inclusive and each axis is judged alone, so 30 on both is still allowed
    // while 31 on one is enough to end the run.
    const Case cases[] = {
        {30, 30, false}, {-30, -30, false}, {30, -30, false}, {0, 0, false},  {31, 0, true},
        {-31, 0, true},  {0, 31, true},     {0, -31, true},   {31, 31, true}, {5, 400, true},
    };
    for (const Case& c : cases) {
        NewRun();
        // The pointer stands elsewhere at creation, so the test proves that distances are measured
        // from its place at show. Measured from here, even the row with no movement would be 200
        // pixels away.
        Backend().SetCursorPos(TPoint{100, 200});
        TViewForm& form = CreateViewer();
        Backend().SetCursorPos(TPoint{300, 300}); // where the pointer stands at show
        form.Show();
        form.UserMouseMove(0, 300 + c.dx, 300 + c.dy);
        EXPECT_EQ(Ended(), c.ends) << "move by " << c.dx << ", " << c.dy;
    }
}

TEST_F(ViewWindowTest, AnyKeyOrButtonEndsTheRun) {
    // Each input takes the form as an argument because every round has a new one. The last sends
    // its key to the movie control, which the form still sees through its key preview.
    const std::vector<std::function<void(TViewForm&)>> inputs = {
        [](TViewForm& f) { f.UserKeyDown(VK_SPACE, 0); },
        [](TViewForm& f) { f.UserKeyDown('A', ssShift); },
        [](TViewForm& f) { f.UserKeyDown(VK_ESCAPE, 0); },
        [](TViewForm& f) { f.UserMouseDown(mbLeft, 0, 512, 384); },
        [](TViewForm& f) { f.UserMouseDown(mbRight, 0, 512, 384); },
        [](TViewForm& f) { f.UserMouseDown(mbMiddle, 0, 0, 0); },
        [](TViewForm& f) { f.ShockwaveFlash2->UserKeyDown(VK_RETURN, 0); },
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        NewRun();
        ChooseMovie();
        TViewForm& form = StartViewer();
        // The timer must be running beforehand, or finding it off afterwards would say nothing
        // about the input.
        ASSERT_TRUE(form.Timer2->Enabled());
        inputs[i](form);
        EXPECT_TRUE(Ended()) << "input " << i;
        EXPECT_FALSE(form.Timer2->Enabled()) << "input " << i;
        EXPECT_EQ(Backend().CapturedWindow(), 0u) << "input " << i;
    }
}

TEST_F(ViewWindowTest, ShowHidesTheApplicationWindowAndTakesThePointerAgain) {
    TViewForm& form = CreateViewer();
    // The pointer moves after creation, so a start position of 10, 20 can only have been read at
    // show.
    Backend().SetCursorPos(TPoint{10, 20});
    form.Show();
    EXPECT_EQ(form.StartCursorPos, (TPoint{10, 20}));
    ASSERT_EQ(Backend().ShowWindowCalls().size(), 1u);
    EXPECT_EQ(Backend().ShowWindowCalls()[0], std::make_pair(Application->Handle(), SW_HIDE));
}

TEST_F(ViewWindowTest, PreviewIsAChildThatFillsItsParentAndIgnoresInput) {
    ChooseMovie();
    const HWND parent = 0x4200007;
    // The parent is 152 x 112. A child's position counts from its parent's corner, so the form
    // lies at 0, 0 and not at 300, 200.
    UsePreview(parent, Rect(300, 200, 452, 312));
    TViewForm& form = StartViewer();
    const auto* peer = Backend().PeerOf(form);
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->params.WndParent, parent);
    EXPECT_NE(peer->params.Style & WS_CHILD, 0u);
    EXPECT_EQ(peer->params.Style & WS_POPUP, 0u);
    EXPECT_EQ(form.BoundsRect(), RectOfSize(0, 0, 152, 112));
    EXPECT_EQ(form.ShockwaveFlash2->BoundsRect(), RectOfSize(0, 0, 152, 112));
    EXPECT_TRUE(Backend().CursorVisible());
    EXPECT_EQ(Backend().CapturedWindow(), 0u);
    // A preview never asks for the system version, so PlatformId keeps its initial 0.
    EXPECT_EQ(Backend().System().VersionQueries(), 0);
    EXPECT_EQ(form.PlatformId, 0u);

    form.UserKeyDown(VK_SPACE, 0);
    form.UserMouseDown(mbLeft, 0, 1, 1);
    // This is far more than 30 pixels from the pointer's place at show and would end a full-screen
    // run.
    form.UserMouseMove(0, 150, 110);
    Backend().RunFor(3000);
    EXPECT_FALSE(Ended());
    EXPECT_TRUE(form.Timer2->Enabled());

    // The screen saver password is switched on before the close, so the empty list of library
    // requests shows that a preview does not go looking for a password check.
    Backend().System().SetPlatformId(VER_PLATFORM_WIN32_WINDOWS);
    Backend().System().SetRegistryDword(HKEY_CURRENT_USER, "control panel\\desktop",
                                        "ScreenSaveUsePassword", 1);
    form.UserClose();
    EXPECT_TRUE(Ended()) << "a close from outside is allowed at once";
    EXPECT_TRUE(Backend().System().LibraryRequests().empty());
}

TEST_F(ViewWindowTest, ScreenSaveCommandIsAnsweredAndSwallowedInBothModes) {
    for (const bool preview : {false, true}) {
        NewRun();
        if (preview) {
            UsePreview(0x500, Rect(0, 0, 100, 80));
        }
        TViewForm& form = StartViewer();

        TMessage screenSave{WM_SYSCOMMAND, SC_SCREENSAVE, 0, 0};
        form.DeliverMessage(screenSave);
        EXPECT_EQ(screenSave.Result, 1);
        // The result starts at 77 so that a message passed on to the ordinary path would show:
        // that path sets the result to 0, as the next message demonstrates.
        TMessage hotKey{WM_HOTKEY, 1, 0, 77};
        form.DeliverMessage(hotKey);
        EXPECT_EQ(hotKey.Result, 77) << "swallowed, untouched";
        // Windows keeps the low four bits of a system command for itself and programs often mask
        // them off. The form does not, so this value is not taken for the screen saver command.
        TMessage nearly{WM_SYSCOMMAND, SC_SCREENSAVE | 0x2, 0, 55};
        form.DeliverMessage(nearly);
        EXPECT_EQ(nearly.Result, 0) << "the whole value is compared";
        EXPECT_FALSE(Ended());

        TMessage closeCommand{WM_SYSCOMMAND, SC_CLOSE, 0, 0};
        form.DeliverMessage(closeCommand);
        EXPECT_TRUE(Ended()) << "other commands take the ordinary path";
    }
}

TEST_F(ViewWindowTest, FailedVersionQueryClosesBeforeAnythingPlays) {
    ChooseMovie();
    Backend().System().SetVersionQueryFails(true);
    // The pointer is put away from 0, 0 so that a start position of 0, 0 shows it was never read.
    Backend().SetCursorPos(TPoint{40, 50});
    TViewForm& form = CreateViewer();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(form.StartCursorPos, (TPoint{0, 0}));
    EXPECT_EQ(form.ImeMode(), imDontCare);
    EXPECT_EQ(SaverSettings.PlaylistCount, 0);
    EXPECT_EQ(form.ShockwaveFlash2->Movie(), "");
    EXPECT_FALSE(form.Timer2->Enabled());
    EXPECT_EQ(Backend().CapturedWindow(), 0u);
    // The run has already ended, so the loop must return without showing the form.
    Application->Run();
    EXPECT_FALSE(form.Visible());
}

TEST_F(ViewWindowTest, HostedRunFillsTheDaemonsWindowAndLeavesInputAlone) {
    ChooseMovie();
    SaverSettings.ScreenWidth = 320;
    SaverSettings.ScreenHeight = 240;
    const HWND host = 0x3a00004;
    Backend().AddForeignWindow(host, Rect(0, 0, 1280, 1024));
    HostWindow = THostWindow{true, host};
    TViewForm& form = StartViewer();
    const auto* peer = Backend().PeerOf(form);
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->params.WndParent, host);
    EXPECT_NE(peer->params.Style & WS_CHILD, 0u);
    EXPECT_EQ(form.BoundsRect(), RectOfSize(0, 0, 1280, 1024));
    // The movie is centred in the host's window and not on the screen: (1280 - 320) / 2 = 480 and
    // (1024 - 240) / 2 = 392.
    EXPECT_EQ(form.ShockwaveFlash2->BoundsRect(), RectOfSize(480, 392, 320, 240));
    EXPECT_TRUE(Backend().CursorVisible());
    EXPECT_EQ(Backend().CapturedWindow(), 0u);
    form.UserKeyDown(VK_SPACE, 0);
    form.UserMouseDown(mbLeft, 0, 1, 1);
    form.UserMouseMove(0, 900, 900);
    EXPECT_FALSE(Ended());
    form.UserClose();
    EXPECT_TRUE(Ended());
}

struct HostSizeCase {
    bool fullScreen;
    int hostWidth, hostHeight;
    TRect movie; // where the movie lies inside the window afterwards
};

// A window with room for the stored size centres it: (800 - 640) / 2 = 80. A smaller one shrinks
// it in proportion: 320 x 200 allows a factor of 200 / 480, which gives a width of 266 and a left
// edge of (320 - 266) / 2 = 27. Full screen fills the window and ignores the proportions.
TEST_F(ViewWindowTest, HostedMovieAreaFollowsTheDaemonsWindowAsItChanges) {
    // The stored size is 640 x 480; the daemon's window starts at 1280 x 1024.
    const HostSizeCase cases[] = {
        {false, 800, 600, RectOfSize(80, 60, 640, 480)},
        {false, 320, 200, RectOfSize(27, 0, 266, 200)},
        {false, 160, 120, RectOfSize(0, 0, 160, 120)},
        {true, 300, 100, RectOfSize(0, 0, 300, 100)},
    };
    for (const HostSizeCase& c : cases) {
        // Each case starts again from the large window, so an area shrunk in one case cannot
        // influence the next.
        NewRun();
        ChooseMovie();
        SaverSettings.FullScreen = c.fullScreen;
        const HWND host = 0x3a00004;
        Backend().AddForeignWindow(host, Rect(0, 0, 1280, 1024));
        HostWindow = THostWindow{true, host};
        TViewForm& form = StartViewer();
        // What the backend does when the daemon resizes its window.
        form.UserSetBounds(0, 0, c.hostWidth, c.hostHeight);
        EXPECT_EQ(form.ShockwaveFlash2->BoundsRect(), c.movie)
            << c.hostWidth << " x " << c.hostHeight << (c.fullScreen ? " full screen" : "");
    }
}

TEST_F(ViewWindowTest, PreviewMovieAreaFollowsTheWindowItLivesIn) {
    ChooseMovie();
    UsePreview(0x4d2, Rect(0, 0, 152, 112));
    TViewForm& form = StartViewer();
    EXPECT_EQ(form.ShockwaveFlash2->BoundsRect(), RectOfSize(0, 0, 152, 112));
    // A preview fills its window whatever the stored size, with no centring and no borders.
    form.UserSetBounds(0, 0, 320, 240);
    EXPECT_EQ(form.ShockwaveFlash2->BoundsRect(), RectOfSize(0, 0, 320, 240));
}

TEST_F(ViewWindowTest, HostedRunWithoutWindowCoversTheScreen) {
    ChooseMovie();
    // Without a window handle the form becomes a top-level window over the whole screen, but the
    // hosted flag still keeps it from taking the mouse or hiding the cursor.
    HostWindow = THostWindow{true, 0};
    TViewForm& form = StartViewer();
    const auto* peer = Backend().PeerOf(form);
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->params.WndParent, 0u);
    EXPECT_EQ(form.BoundsRect(), RectOfSize(0, 0, 1024, 768));
    EXPECT_EQ(Backend().CapturedWindow(), 0u);
    EXPECT_TRUE(Backend().CursorVisible());
}

TEST_F(ViewWindowTest, RunPlaysUntilThePointerMovesTooFar) {
    ChooseMovie();
    // The form is only created here, because Application->Run shows it.
    TViewForm& form = CreateViewer();
    // Both moves are queued before Run, which drives the clock itself. The first is exactly 30
    // pixels on each axis and changes nothing; the second is 31 on one axis, and the loop stops at
    // that very moment.
    Backend().At(3500, [&] { form.UserMouseMove(0, 512 + 30, 384 - 30); });
    Backend().At(5500, [&] { form.UserMouseMove(0, 512, 384 + 31); });
    Application->Run();
    EXPECT_EQ(Backend().Now(), 5500);
    EXPECT_TRUE(form.Visible());
    EXPECT_GT(form.LastFrame, 0) << "the supervision watched the movie move";
    EXPECT_FALSE(form.Timer2->Enabled());
    EXPECT_EQ(Backend().CapturedWindow(), 0u);
    EXPECT_FALSE(Backend().CursorVisible()) << "the cursor is never shown again";
}

} // namespace
