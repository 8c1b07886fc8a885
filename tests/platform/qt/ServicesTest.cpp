// Painting, loops, timers, modal dialogs, signals and system services of the Qt backend.

#include "QtTestSupport.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Panel.h"
#include "platform/Timer.h"
#include "platform/WinApi.h"
#include "platform/qt/QtConversions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <csignal>

namespace glimmer::qt::test {
namespace {

// QRgb is laid out as alpha, red, green, blue, so this is fully opaque red.
constexpr QRgb kRed = 0xFFFF0000;

// A panel that paints itself in two flat colours, so that single pixels of the result show whether
// position and clipping are right.
class TMarkedPanel : public TCustomPanel {
  public:
    using TCustomPanel::TCustomPanel;
    glimmer::ControlKind Kind() const override { return glimmer::ControlKind::Custom; }

  protected:
    void Paint() override {
        // Blue covers the whole client area first and red goes on top; the other way round, no red
        // would be left.
        Canvas()->Brush().Color = clBlue;
        Canvas()->FillRect(ClientRect());
        Canvas()->Brush().Color = clRed;
        // Right and bottom are exclusive: the last red pixel is (9, 11), and (10, 12) is blue
        // again.
        Canvas()->FillRect(Rect(2, 3, 10, 12));
    }
};

class ServicesTest : public OffscreenTest {
  protected:
    void SetUp() override {
        Application->CreateForm(form);
        form->SetBounds(0, 0, 300, 200);
    }

    TForm* form = nullptr;
};

TEST_F(ServicesTest, SelfPaintingControlsDrawThroughTheModel) {
    auto* marked = new TMarkedPanel(form);
    marked->SetParent(form);
    marked->SetBounds(5, 5, 40, 30);
    form->Show();

    // Renders the widget into an image through its normal paint path, so the model's Paint is what
    // fills it.
    const QImage image = backend.PeerWidget(*marked)->grab().toImage();

    EXPECT_EQ(image.pixel(2, 3), kRed);
    EXPECT_EQ(image.pixel(9, 11), kRed);
    EXPECT_EQ(image.pixel(10, 12), 0xFF0000FFu);
    // The last pixel of a panel 40 by 30, showing that the blue fill reaches the far corner.
    EXPECT_EQ(image.pixel(39, 29), 0xFF0000FFu);
}

// The second tick opens a message box from inside the timer's handler. The box runs a nested loop,
// and the timer must go on ticking there although its handler has not returned yet.
TEST_F(ServicesTest, TimersTickWhileAMessageBoxIsOpen) {
    auto* timer = new TTimer(form);
    timer->SetInterval(5);
    int ticks = 0;
    int ticksWhenShown = -1;
    int answer = 0;
    timer->OnTimer = [&](TObject*) {
        // Compares for equality so that the ticks arriving while the box is open only count and do
        // not open another one.
        if (++ticks == 2) {
            answer = Application->MessageBox("Disk full", "Glimmerbox", MB_OKCANCEL | MB_ICONERROR);
            // Reached once the box is answered; closing the main form is what lets Run return.
            form->Close();
        }
    };
    QMessageBox* seen = nullptr;
    // Set up before Run, which blocks. The first wait finds the box and notes the tick count; the
    // second, started from it, presses Cancel only after three more ticks. If timers stood still
    // under the box, Cancel would never be pressed.
    WhenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
              [&] {
                  seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                  ticksWhenShown = ticks;
                  WhenReady([&] { return ticks >= ticksWhenShown + 3; },
                            [&] { seen->button(QMessageBox::Cancel)->click(); });
              });

    Application->Run();
    // The handler refers to this test's locals: no tick may run after it returns.
    timer->SetEnabled(false);

    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_GE(ticks, ticksWhenShown + 3);
    EXPECT_TRUE(Application->Terminated());
}

// Calls the backend directly, and for each set of flags checks the icon, the title and the code
// returned for the pressed button.
TEST_F(ServicesTest, MessageBoxShowsCaptionIconAndButtons) {
    struct Case {
        UINT flags;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton press;
        int result;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONERROR, QMessageBox::Critical, QMessageBox::Ok, IDOK},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, QMessageBox::No, IDNO},
        {MB_OKCANCEL | MB_ICONWARNING, QMessageBox::Warning, QMessageBox::Ok, IDOK},
    };
    // The answer has to be arranged before the call, since MessageBox does not return until a
    // button is pressed. The waiting callback uses this pass's locals, and they are still alive
    // because it runs inside that call.
    for (const Case& c : cases) {
        QString caption;
        // Starts at an icon no case expects, so a callback that failed to run cannot look like a
        // match.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                  [&] {
                      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                      caption = box->windowTitle();
                      icon = box->icon();
                      box->button(c.press)->click();
                  });
        EXPECT_EQ(backend.MessageBox("text", "Glimmerbox", c.flags), c.result) << c.flags;
        EXPECT_EQ(caption, "Glimmerbox");
        EXPECT_EQ(icon, c.icon) << c.flags;
    }
}

TEST_F(ServicesTest, OpenDialogOffersTheFilterAndAppendsTheDefaultExtension) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An empty clip.swf is put in place so that the name "clip", once completed with the default
    // extension, names an existing file.
    QFile movie(dir.filePath("clip.swf"));
    ASSERT_TRUE(movie.open(QIODevice::WriteOnly));
    movie.close();
    auto* dialog = new TOpenDialog(form);
    dialog->SetFilter("FlashMovieFile(*.swf)|*.swf");
    dialog->SetDefaultExt("swf");
    dialog->SetInitialDir(dir.path().toStdString());
    QStringList filters;
    QString shownDir;
    WhenReady([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
              [&] {
                  auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                  filters = files->nameFilters();
                  shownDir = files->directory().absolutePath();
                  files->selectFile("clip");
                  // accept() is protected in QFileDialog but public in QDialog. It is virtual, so
                  // the call through the base class still runs the file dialog's own version.
                  static_cast<QDialog*>(files)->accept();
              });

    ASSERT_TRUE(dialog->Execute());

    // The part before the bar is the shown name, and the pattern after it is added in parentheses,
    // even though this name already contains one.
    EXPECT_EQ(filters, QStringList{"FlashMovieFile(*.swf) (*.swf)"});
    EXPECT_EQ(shownDir, QDir(dir.path()).absolutePath());
    EXPECT_EQ(dialog->FileName(), dir.filePath("clip.swf").toStdString());
}

// Drives the open menu from a callback, because PopupMenu blocks until the user has chosen.
TEST_F(ServicesTest, ContextMenuShowsTheLinesAndReportsThePick) {
    form->Show();
    QStringList shown;
    bool zoomChecked = false;
    WhenReady([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
              [&] {
                  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                  for (QAction* action : menu->actions()) {
                      shown << (action->isSeparator() ? "-" : action->text());
                  }
                  zoomChecked = menu->actions().at(0)->isChecked();
                  // Return triggers the active action, so the third line is made active first. The
                  // separator counts as a line, which makes the reported index 2 and not 1.
                  menu->setActiveAction(menu->actions().at(2));
                  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                  QApplication::sendEvent(menu, &enter);
              });

    const int picked =
        backend.PopupMenu(*form, TPoint{10, 10},
                          {{"Zoom In", true, true}, {"-", false, true}, {"Play", false, true}});

    EXPECT_EQ(picked, 2);
    EXPECT_EQ(shown, (QStringList{"Zoom In", "-", "Play"}));
    EXPECT_TRUE(zoomChecked);
}

// A SIGTERM has to go through the normal close of the main form, so that OnClose runs before the
// loop ends.
TEST_F(ServicesTest, SigtermClosesTheMainFormInOrder) {
    bool closed = false;
    form->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
    // Raised from a timer so that it arrives while Run is already looping.
    QTimer::singleShot(10, [] { std::raise(SIGTERM); });
    int ranOut = 0;
    QTimer guard;
    guard.setSingleShot(true);
    // Ends the run after five seconds if the signal has no effect, so the test fails through
    // ranOut instead of hanging.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        ranOut = 1;
        Application->Terminate();
    });
    guard.start(5000);

    Application->Run();

    EXPECT_TRUE(closed);
    EXPECT_EQ(ranOut, 0);
}

TEST_F(ServicesTest, WindowsOnlyServicesReportWhatLinuxHas) {
    OSVERSIONINFOA version{};
    // The Win32 contract: the caller states the structure's size before the call, which tells the
    // function which version of it to fill.
    version.dwOSVersionInfoSize = sizeof version;
    ASSERT_TRUE(GetVersionExA(&version));
    EXPECT_EQ(version.dwPlatformId, VER_PLATFORM_WIN32_NT);
    // Reads of the registry come back empty, and below, loading a library from the system
    // directory gives 0. Callers therefore take the path for a missing setting instead of failing.
    EXPECT_FALSE(backend.RegistryKeyExists(HKEY_CURRENT_USER, "control panel\\desktop"));
    EXPECT_FALSE(backend.ReadRegistryValue(HKEY_CURRENT_USER, "control panel\\desktop",
                                           "ScreenSaveUsePassword"));
    char folder[MAX_PATH] = {};
    ASSERT_GT(GetSystemDirectoryA(folder, MAX_PATH), 0u);
    EXPECT_EQ(LoadLibraryA((std::string(folder) + "\\PASSWORD.CPL").c_str()), 0u);
    EXPECT_EQ(backend.ScreenSize(), (TSize{Screen->Width(), Screen->Height()}));
    EXPECT_GT(Screen->Width(), 0);
}

// Checks relations between sizes instead of exact numbers, which depend on the frame and the
// installed fonts.
TEST_F(ServicesTest, FramesAndTextMetrics) {
    form->SetBorderStyle(bsNone);
    EXPECT_EQ(form->ClientWidth(), form->Width());
    form->SetBorderStyle(bsSingle);
    EXPECT_LT(form->ClientWidth(), form->Width());
    TFont font;
    // By the Windows convention a negative height is the character height in pixels, without the
    // line's internal leading.
    font.SetHeight(-12);
    const TSize one = backend.TextExtent("W", font);
    const TSize two = backend.TextExtent("WW", font);
    EXPECT_GT(one.cy, 0);
    EXPECT_GT(two.cx, one.cx);
}

TEST_F(ServicesTest, MissingFontFallsBackToAJapaneseSans) {
    // The expected family depends on the machine, so without a suitable font there is nothing to
    // compare with.
    if (JapaneseFallbackFamily().isEmpty()) {
        GTEST_SKIP() << "no Japanese-capable font installed";
    }
    form->Font().SetName("\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83"
                         "\xE3\x82\xAF");
    form->Font().SetHeight(-12);
    form->Show();

    // QFontInfo describes the font actually used for drawing; the widget's QFont would only repeat
    // what was requested.
    const QFontInfo shown(backend.PeerWidget(*form)->font());
    EXPECT_EQ(shown.family(), JapaneseFallbackFamily());
    // A height of -12 in the model must come out as 12 pixels.
    EXPECT_EQ(shown.pixelSize(), 12);
}

} // namespace
} // namespace glimmer::qt::test
