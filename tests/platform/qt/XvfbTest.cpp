// The Qt backend on a real X server: a full-screen form covering the screen with
// the pointer and keyboard grabbed, and a form living inside a foreign window.
//
// The test starts its own Xvfb and runs the XvfbChild tests of this binary in a
// child process on it (Qt allows one platform per process).

#include "QtTestSupport.h"
#include "XClient.h"
#include "platform/WinApi.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace glimmer::qt::test {
namespace {

// Set only in the environment of the re-executed binary. Its presence alone is tested, so the
// value given to it plays no part.
constexpr const char* kChildVariable = "GLIMMER_XVFB_CHILD";
// Applied to each poll in ReadDisplay, so the limit starts afresh with every byte the server
// writes.
constexpr int kServerStartMs = 10000;
constexpr int kChildLimitMs = 120000;

bool InChild() {
    return std::getenv(kChildVariable) != nullptr;
}

// Waits for a child process up to `limitMs`; kills it when it takes longer.
int WaitFor(pid_t pid, int limitMs) {
    // Checks every 20 ms without blocking. A normal exit returns its own code and a death by
    // signal returns 128 plus the signal number, so a child ended by signal 11 gives 139. The
    // value -1 is left for a child that ran out of time.
    int status = 0;
    for (int waited = 0; waited < limitMs; waited += 20) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        usleep(20000);
    }
    kill(pid, SIGKILL);
    // The blocking wait ends soon because SIGKILL cannot be caught, and it reaps the child so that
    // no zombie is left.
    waitpid(pid, &status, 0);
    return -1;
}

// Xvfb on the first free display, chosen by the server itself; killed on scope exit.
class XvfbServer {
  public:
    XvfbServer() {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            // The child needs only the write end, which stays open across exec and reaches the
            // server as a number in text form.
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            // With -displayfd the server picks a free display and writes its number and a newline
            // to that descriptor. With -noreset it keeps its state when the last client
            // disconnects.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp",
                   "-screen", "0", "800x600x24", static_cast<char*>(nullptr));
            // Reached only when exec fails. _exit skips the exit handlers and destructors that
            // fork copied from the parent test process.
            _exit(127);
        }
        // The parent must drop its own write end before reading. While it stayed open, a server
        // that died early would cause no end of file, and the read would sit out the whole
        // timeout.
        close(fds[1]);
        display_ = ReadDisplay(fds[0]);
        close(fds[0]);
    }
    ~XvfbServer() {
        // pid_ is still -1 when the pipe or the fork failed, and kill(-1) would signal every
        // process the user may signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            WaitFor(pid_, 5000);
        }
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or empty when the server did not start.
    const std::string& Display() const { return display_; }

  private:
    static std::string ReadDisplay(int fd) {
        std::string number;
        pollfd waiting{fd, POLLIN, 0};
        char c = 0;
        // Stops at the newline, at end of file or on a timeout. Bytes "7\n" give ":7", and a
        // server that exits without writing gives an empty string.
        while (poll(&waiting, 1, kServerStartMs) == 1 && read(fd, &c, 1) == 1 && c != '\n') {
            number += c;
        }
        return number.empty() ? std::string() : ":" + number;
    }

    pid_t pid_ = -1;
    std::string display_;
};

TEST(QtUnderXvfb, FullScreenGrabAndForeignParent) {
    // The child is started with a filter that does not select this test. The check also keeps a
    // child from starting a server and a further child of its own.
    if (InChild()) {
        GTEST_SKIP() << "runs in the parent process only";
    }
    XvfbServer server;
    if (server.Display().empty()) {
        GTEST_SKIP() << "Xvfb could not be started";
    }
    // The fork is followed by exec, so the child starts with a fresh process image in which no Qt
    // platform has been chosen yet. The variables are set after the fork and leave the parent's
    // environment as it was.
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", server.Display().c_str(), 1);
        setenv(kChildVariable, "1", 1);
        execl("/proc/self/exe", "test_platform_qt", "--gtest_filter=XvfbChild.*",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // GoogleTest returns 0 when no selected test failed, so one exit code carries the result of
    // all the XvfbChild tests.
    EXPECT_EQ(WaitFor(child, kChildLimitMs), 0) << "the child's output above tells why";
}

// --- run in the child, on the Xvfb display ---------------------------------------

class XvfbChild : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes before SharedBackend because that function fixes the platform on its first call,
        // and a run outside the child must not settle it as "xcb". After a skip GoogleTest still
        // calls TearDown, where resetting the empty app does nothing.
        if (!InChild()) {
            GTEST_SKIP() << "run by QtUnderXvfb on its own server";
        }
        backend = &SharedBackend("xcb");
        // The backend lives as long as the process, while each test gets an application scope of
        // its own, ended in TearDown.
        app = std::make_unique<ApplicationScope>(*backend);
        ASSERT_TRUE(x.Connected());
    }
    void TearDown() override { app.reset(); }

    QtBackend* backend = nullptr;
    std::unique_ptr<ApplicationScope> app;
    XClient x;
};

TEST_F(XvfbChild, FullScreenFormCoversTheScreenAndGrabsInput) {
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetBorderStyle(bsNone);
    form->SetColor(clBlack);
    form->SetBounds(0, 0, Screen->Width(), Screen->Height());
    std::vector<std::pair<int, int>> moves;
    std::vector<std::pair<int, int>> presses;
    WORD key = 0;
    form->OnMouseMove = [&](TObject*, TShiftState, int mx, int my) { moves.emplace_back(mx, my); };
    form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int mx, int my) {
        presses.emplace_back(mx, my);
    };
    form->OnKeyDown = [&](TObject*, WORD& pressed, TShiftState) { key = pressed; };
    ShowCursor(FALSE);
    form->Show();
    SetCapture(form->Handle());

    // The X server refuses a grab for a window that is not viewable yet, so the grab may come only
    // after the loop has run for a while. WaitUntil keeps Qt's loop turning meanwhile.
    ASSERT_TRUE(WaitUntil([&] { return backend->GrabHeld(); }));
    const unsigned long window = backend->PeerWidget(*form)->winId();
    ASSERT_TRUE(WaitUntil([&] { return x.PlacementOf(window).viewable; }));
    // No window manager runs on this server, so nothing puts a frame window between the form and
    // the root.
    EXPECT_EQ(x.PlacementOf(window).parent, x.Root());
    EXPECT_EQ(x.PlacementOf(window).rect, x.ScreenRect());
    EXPECT_EQ(QRect(0, 0, Screen->Width(), Screen->Height()), x.ScreenRect());
    // Only one X client can hold a grab at a time, so the refusal shows the grab from the server's
    // side and not just from the backend's own flag.
    EXPECT_FALSE(x.CanGrabPointer());
    EXPECT_FALSE(x.CanGrabKeyboard());
    // Asserted because the next line dereferences it, and Qt returns null when no override cursor
    // is set.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);

    // No button is down here, and Qt reports such moves only to widgets with mouse tracking. The
    // form starts at the screen's origin, so screen and form coordinates agree.
    x.WarpPointer(200, 150);
    EXPECT_TRUE(WaitUntil([&] { return !moves.empty() && moves.back() == std::pair(200, 150); }))
        << "mouse tracking reports moves";
    // xdotool is optional. Where it is missing, the press and key checks are left out and the test
    // goes on with the release.
    if (std::system("xdotool version >/dev/null 2>&1") == 0) {
        // Real input through the server, as a user's would come.
        ASSERT_EQ(std::system("xdotool mousemove 210 160 click 1 key Escape"), 0);
        EXPECT_TRUE(WaitUntil([&] { return key == VK_ESCAPE && !presses.empty(); }));
        EXPECT_EQ(presses, (std::vector<std::pair<int, int>>{{210, 160}}));
        EXPECT_EQ(moves.back(), std::pair(210, 160));
    }

    ReleaseCapture();
    // Waits until the server itself lets the pointer go, since a release may still be on its way
    // when the call returns.
    EXPECT_TRUE(WaitUntil([&] { return x.CanGrabPointer(); }));
    form->Close();
}

// A form made a child of a foreign window through its CreateParams, as the preview does.
class TEmbeddedForm : public TForm {
  public:
    explicit TEmbeddedForm(TComponent* owner) : TForm(owner) {
        SetBorderStyle(bsNone);
        SetColor(clBlack);
    }

    // Static because the form is made by CreateForm, which leaves no place to pass a window. It
    // keeps its value between tests, so each test sets it before creating a form.
    static inline HWND Host = 0;

  protected:
    void CreateParams(TCreateParams& params) override {
        TForm::CreateParams(params);
        params.WndParent = Host;
        // WS_POPUP and WS_CHILD exclude each other, so the popup bit the base class may have set
        // is cleared first.
        params.Style = (params.Style & ~WS_POPUP) | WS_CHILD;
    }
};

TEST_F(XvfbChild, AWindowThatDoesNotExistIsReportedNotFatal) {
    // An id the server has really given out and then freed, so requests on it name no existing
    // window.
    const HWND missing = x.CreateWindow(QRect(0, 0, 10, 10));
    x.DestroyWindow(missing);
    // Four different values make any write to the rectangle by the failed call show up below.
    TRect rect{1, 2, 3, 4};

    EXPECT_EQ(GetWindowRect(missing, &rect), FALSE);
    EXPECT_EQ(ShowWindow(missing, SW_SHOW), FALSE);
    EXPECT_EQ(rect, (TRect{1, 2, 3, 4}));
    EXPECT_NE(backend->DesktopWindow(), 0u);
    EXPECT_EQ(backend->DesktopWindow(), x.Root());
}

TEST_F(XvfbChild, FormInAForeignWindowFillsItFollowsItAndEndsWithIt) {
    const unsigned long host = x.CreateWindow(QRect(50, 40, 300, 200));
    TRect hostRect;
    ASSERT_TRUE(GetWindowRect(host, &hostRect));
    // QRect takes a position and a size while TRect holds edges: 50 + 300 = 350 and 40 + 200 =
    // 240.
    EXPECT_EQ(hostRect, Rect(50, 40, 350, 240));
    // TRUE comes back both for hiding the visible window and for showing it again, so the result
    // does not tell the earlier visibility.
    EXPECT_EQ(ShowWindow(host, SW_HIDE), TRUE);
    EXPECT_FALSE(x.PlacementOf(host).viewable);
    EXPECT_EQ(ShowWindow(host, SW_SHOW), TRUE);
    EXPECT_TRUE(x.PlacementOf(host).viewable);
    TEmbeddedForm::Host = host;
    TEmbeddedForm* form = nullptr;
    Application->CreateForm(form);
    bool closed = false;
    form->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
    form->Show();

    const unsigned long window = backend->PeerWidget(*form)->winId();
    ASSERT_TRUE(WaitUntil([&] { return x.PlacementOf(window).viewable; }));
    EXPECT_EQ(x.PlacementOf(window).parent, host);
    EXPECT_TRUE(WaitUntil([&] { return form->BoundsRect() == Rect(0, 0, 300, 200); }))
        << "the form takes the host's size";
    // The position is relative to the host, so it is 0, 0 although the host stands at 50, 40 on
    // the screen.
    EXPECT_EQ(x.PlacementOf(window).rect, QRect(0, 0, 300, 200));
    EXPECT_FALSE(backend->GrabHeld());

    x.ResizeWindow(host, 420, 260);
    EXPECT_TRUE(WaitUntil([&] { return x.PlacementOf(window).rect == QRect(0, 0, 420, 260); }));
    EXPECT_EQ(form->BoundsRect(), Rect(0, 0, 420, 260));

    // Run blocks, so the host has to be destroyed from a timer inside the loop. Destroying an X
    // window also destroys its child windows, the form's among them.
    QTimer destroyHost;
    destroyHost.setSingleShot(true);
    QObject::connect(&destroyHost, &QTimer::timeout, [&] { x.DestroyWindow(host); });
    destroyHost.start(20);
    // The guard ends a loop that would otherwise never return, and the flag tells that ending from
    // the expected one.
    bool ranOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        ranOut = true;
        Application->Terminate();
    });
    guard.start(10000);
    Application->Run();

    EXPECT_TRUE(closed);
    EXPECT_FALSE(ranOut) << "the loop ends when the host window goes";
}

TEST_F(XvfbChild, AFormForAWindowThatDoesNotExistEndsTheRun) {
    const HWND missing = x.CreateWindow(QRect(0, 0, 10, 10));
    x.DestroyWindow(missing);
    TEmbeddedForm::Host = missing;
    TEmbeddedForm* form = nullptr;
    // The test never calls Show, so CreateForm and Run have to deal with the missing parent by
    // themselves.
    Application->CreateForm(form);
    bool ranOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        ranOut = true;
        Application->Terminate();
    });
    guard.start(10000);

    Application->Run();

    EXPECT_FALSE(ranOut);
}

} // namespace
} // namespace glimmer::qt::test
