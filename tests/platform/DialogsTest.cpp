/*
 * Runs the file and message dialogs with answers queued in the backend beforehand, then checks
 * both the request the backend received and the result the caller sees. Execute and MessageDlg
 * return once the queued answer has been given, and timers keep running in the meantime.
 */
#include "platform/Dialogs.h"

#include "HeadlessFixture.h"
#include "platform/Timer.h"

namespace {

TEST_F(HeadlessTest, OpenDialogPassesFilterAndPresetName) {
    TOpenDialog dialog(Application);
    // Descriptions and patterns alternate between the bars, so these four parts make two filters.
    dialog.SetFilter("FlashMovieFile(*.swf)|*.swf|ALL(*.*)|*.*");
    dialog.SetDefaultExt("*.swf");
    dialog.SetFileName("/movies/a.swf");
    // The answer has no extension, so the default one is added. It was set as "*.swf" but is
    // passed on as "swf".
    backend.AnswerOpenDialog(true, "/movies/b");
    ASSERT_TRUE(dialog.Execute());
    ASSERT_EQ(backend.OpenDialogs().size(), 1u);
    const auto& request = backend.OpenDialogs()[0];
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].description, "FlashMovieFile(*.swf)");
    EXPECT_EQ(request.filters[0].patterns, "*.swf");
    EXPECT_EQ(request.filters[1].patterns, "*.*");
    EXPECT_EQ(request.fileName, "/movies/a.swf");
    EXPECT_EQ(request.defaultExt, "swf");
    EXPECT_EQ(dialog.FileName(), "/movies/b.swf") << "the default extension is added";
}

TEST_F(HeadlessTest, CancelledOpenDialogKeepsItsName) {
    TOpenDialog dialog(Application);
    dialog.SetFileName("/movies/a.swf");
    // The name that comes with a cancelled answer is dropped.
    backend.AnswerOpenDialog(false, "/ignored.swf");
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), "/movies/a.swf");
}

TEST_F(HeadlessTest, TimersTickWhileTheOpenDialogIsUp) {
    auto* timer = new TTimer(Application);
    timer->SetInterval(100);
    int ticks = 0;
    timer->OnTimer = [&](TObject*) { ++ticks; };
    TOpenDialog dialog(Application);
    // The dialog stays open for 1000. Ticks at 100, 200 and so on up to 1000 make 10, the one due
    // at the very end included.
    backend.AnswerOpenDialog(true, "/m.swf", 1000);
    dialog.Execute();
    EXPECT_EQ(ticks, 10);
}

TEST_F(HeadlessTest, MessageDlgOfTheErrorKind) {
    backend.AnswerMessageBox(IDOK);
    EXPECT_EQ(MessageDlg("File: /a.swf Not Exist", mtError, mbOK, 0), mrOk);
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].text, "File: /a.swf Not Exist");
    EXPECT_EQ(backend.MessageBoxes()[0].caption, "Error");
    EXPECT_EQ(backend.MessageBoxes()[0].flags, MB_OK | MB_ICONERROR);
}

} // namespace
