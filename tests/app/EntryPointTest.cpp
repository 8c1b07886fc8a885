#include "app/EntryPoint.h"

#include "forms/Config.h"
#include "forms/View.h"
#include "platform/Form.h"
#include "platform/SysUtils.h"
#include "support/SettingsFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// What the password function of the fake system library was called with.
struct TPasswordCall {
    std::string Provider;
    HWND Owner;
    UINT Reserved1;
    UINT Reserved2;
};
// Global because the fake below is passed as a plain function pointer and can't carry state of its
// own.
std::vector<TPasswordCall> PasswordCalls;

// Has the signature the program calls through the library's export; it records the arguments and
// returns 0.
DWORD FakePwdChangePassword(LPCSTR provider, HWND owner, UINT reserved1, UINT reserved2) {
    PasswordCalls.push_back({provider, owner, reserved1, reserved2});
    return 0;
}

class EntryPointTest : public SettingsFixture {
  protected:
    // GoogleTest builds a new fixture for each test, so clearing the global list here keeps calls
    // of one test out of the next.
    EntryPointTest() { PasswordCalls.clear(); }

    // Writes a movie file and a settings file that names it. Without this step every command line
    // in the table below ends in the settings dialog.
    void WithExistingMovie() {
        WriteFile(profile / "movie.swf", "FWS");
        WriteFile(SettingsFile(), "[FILE]\nIMAGE_FILE=" + (profile / "movie.swf").string() + "\n");
    }

    // Runs the program with these arguments; the form it makes closes a second
    // after the loop starts.
    int Start(std::vector<std::string> arguments) {
        return StartWith(
            std::move(arguments),
            TMainFormMakers{
                [this](TApplication& application) { MakeForm(application, "ViewForm"); },
                [this](TApplication& application) { MakeForm(application, "ConfigForm"); },
            });
    }

    // Puts the program name in front as argument 0 before the pointers are collected, because the
    // insert may move the strings. The pointers borrow from the local list, which lives until
    // GlimmerboxMain returns.
    int StartWith(std::vector<std::string> arguments, const TMainFormMakers& forms) {
        arguments.insert(arguments.begin(), "glimmerbox");
        std::vector<const char*> argv;
        for (const auto& argument : arguments) {
            argv.push_back(argument.c_str());
        }
        SetCommandLine(static_cast<int>(argv.size()), argv.data());
        return GlimmerboxMain(forms);
    }

    // Does a form unit's work in small: creates the form, names it and notes the name in created.
    // The lambda copies the pointer because the local variable is gone by the time the close runs.
    void MakeForm(TApplication& application, const std::string& name) {
        TForm* form = nullptr;
        application.CreateForm(form);
        form->SetName(name);
        created.push_back(name);
        backend.At(1000, [form] { form->Close(); });
    }

    // Gives nothing for no box as well as for several, so a test that asserts the result also
    // asserts that exactly one box was shown.
    std::optional<glimmer::headless::MessageBoxCall> OnlyMessageBox() const {
        if (backend.MessageBoxes().size() != 1) {
            return std::nullopt;
        }
        return backend.MessageBoxes().front();
    }

    // Names of the forms made, in order of creation.
    std::vector<std::string> created;
};

// The arguments leave out the program name, which StartWith adds; forms lists the names expected
// in created.
struct FormCase {
    std::vector<std::string> arguments;
    bool movieExists;
    std::vector<std::string> forms;
};

class EntryPointFormTest : public EntryPointTest, public testing::WithParamInterface<FormCase> {};

// Beyond the form itself, this pins that an ordinary start shows no box and leaves the preview
// state off.
TEST_P(EntryPointFormTest, CreatesTheMainFormOfTheJob) {
    if (GetParam().movieExists) {
        WithExistingMovie();
    }
    EXPECT_EQ(Start(GetParam().arguments), 0);
    EXPECT_EQ(created, GetParam().forms);
    EXPECT_TRUE(backend.MessageBoxes().empty());
    EXPECT_TRUE(Application->Initialized());
    EXPECT_EQ(Application->Title(), "Glimmerbox");
    EXPECT_FALSE(PreviewState.IsPreview);
    EXPECT_EQ(backend.Now(), 1000) << "the loop ran until the main form closed";
}

const std::vector<std::string> View{"ViewForm"};
const std::vector<std::string> Config{"ConfigForm"};

// With a movie, a letter other than c, or no switch sign at all as in "s", still runs the viewer,
// while no arguments open the dialog.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryPointFormTest,
    testing::Values(FormCase{{"/s"}, true, View}, FormCase{{"-S"}, true, View},
                    FormCase{{"/x"}, true, View}, FormCase{{"s"}, true, View},
                    FormCase{{"/c"}, true, Config}, FormCase{{"/c:1234"}, true, Config},
                    FormCase{{}, true, Config},
                    // without a movie the dialog opens, whatever is asked
                    FormCase{{"/s"}, false, Config}, FormCase{{"/p", "1234"}, false, Config},
                    FormCase{{"/a"}, false, Config}, FormCase{{"-root"}, false, Config}));

// The maker copies PreviewState at the moment it is called, which proves that the state is filled
// before the viewer exists. Checking only after the run couldn't show that order.
TEST_F(EntryPointTest, APreviewTakesTheForeignWindowBeforeTheViewerExists) {
    WithExistingMovie();
    backend.AddForeignWindow(1234, TRect{10, 20, 162, 132});
    std::optional<TPreviewState> seenByViewer;
    EXPECT_EQ(StartWith({"/p", "1234"}, TMainFormMakers{[&](TApplication& application) {
                                                            seenByViewer = PreviewState;
                                                            MakeForm(application, "ViewForm");
                                                        },
                                                        {}}),
              0);
    EXPECT_EQ(created, View);
    ASSERT_TRUE(seenByViewer);
    EXPECT_TRUE(seenByViewer->IsPreview);
    EXPECT_EQ(seenByViewer->PreviewParent, HWND{1234});
    EXPECT_EQ(seenByViewer->PreviewRect, (TRect{10, 20, 162, 132}));
    ASSERT_FALSE(backend.ShowWindowCalls().empty());
    // The first window call of the run must show the foreign window itself.
    EXPECT_EQ(backend.ShowWindowCalls().front(), (std::pair<HWND, int>{1234, SW_SHOW}));
}

// No foreign window is registered here, so the rectangle stays zero, yet the run is still a
// preview. 0x4d2 is 4 * 256 + 13 * 16 + 2 = 1234.
TEST_F(EntryPointTest, APreviewOfAWindowThatIsGoneKeepsAZeroRectangle) {
    WithExistingMovie();
    EXPECT_EQ(Start({"-window-id", "0x4d2"}), 0);
    EXPECT_EQ(created, View);
    EXPECT_TRUE(PreviewState.IsPreview);
    EXPECT_EQ(PreviewState.PreviewParent, HWND{1234});
    EXPECT_EQ(PreviewState.PreviewRect, (TRect{0, 0, 0, 0}));
}

// Zero is a valid number, so unlike text that can't be read it ends the program without a box, in
// decimal and in hex with either case of x.
TEST_F(EntryPointTest, APreviewForWindowZeroEndsAtOnceWithoutAViewer) {
    WithExistingMovie();
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"/p", "0"},
                                                      {"-window-id", "0"},
                                                      {"-window-id", "0x0"},
                                                      {"--window-id", "0X0"}}) {
        // All four runs share one fixture, so the names must be cleared between them; the message
        // boxes add up and must stay empty throughout.
        created.clear();
        EXPECT_EQ(Start(arguments), 0) << arguments[0] << ' ' << arguments[1];
        EXPECT_TRUE(created.empty()) << arguments[0] << ' ' << arguments[1];
        EXPECT_TRUE(backend.MessageBoxes().empty());
    }
}

struct ConversionCase {
    std::vector<std::string> arguments;
};

class EntryPointConversionTest : public EntryPointTest,
                                 public testing::WithParamInterface<ConversionCase> {};

// The error is reported in a box but the exit code stays 0. Its wording is left open; only an
// empty text fails.
TEST_P(EntryPointConversionTest, AWindowNumberThatIsNoNumberIsShownAndEndsWithZero) {
    WithExistingMovie();
    backend.AnswerMessageBox(IDOK);
    EXPECT_EQ(Start(GetParam().arguments), 0);
    EXPECT_TRUE(created.empty());
    EXPECT_FALSE(PreviewState.IsPreview);
    auto box = OnlyMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->caption, "Glimmerbox");
    EXPECT_EQ(box->flags, MB_OK | MB_ICONERROR);
    EXPECT_FALSE(box->text.empty());
}

// "/p:1234" fails like a bare "/p", because the number is read from the next argument and not from
// behind the colon.
INSTANTIATE_TEST_SUITE_P(Table, EntryPointConversionTest,
                         testing::Values(ConversionCase{{"/p:1234"}},
                                         ConversionCase{{"/p", "12ab"}}, ConversionCase{{"/p"}},
                                         ConversionCase{{"--window-id", "0xZZ"}}));

// This failure comes before the application is set up: exit code 1, no title and no backend
// initialization. The texts are compared word for word, so a changed message must be changed here
// too.
TEST_F(EntryPointTest, WithoutAProfileFolderOnlyTheBoxIsShownAndTheExitCodeIsOne) {
    WithExistingMovie();
    RemoveEveryProfileFolder();
    backend.AnswerMessageBox(IDOK);
    EXPECT_EQ(Start({"/s"}), 1);
    auto box = OnlyMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "USERPROFILE is not founded");
    EXPECT_EQ(box->caption, "INI File Load Error");
    EXPECT_EQ(box->flags, MB_OK | MB_ICONERROR);
    EXPECT_TRUE(created.empty());
    EXPECT_FALSE(Application->Initialized());
    EXPECT_EQ(Application->Title(), "");
    EXPECT_EQ(backend.Initializations(), 0);
}

// owner is the window handle the password function should receive.
struct PasswordCase {
    std::vector<std::string> arguments;
    HWND owner;
};

class EntryPointPasswordTest : public EntryPointTest,
                               public testing::WithParamInterface<PasswordCase> {};

// Registers a fake MPR.DLL in a made-up system folder, so both the full path and the export name
// must match for the call to arrive. The library has to be released again, and the application's
// own window is the first to be hidden.
TEST_P(EntryPointPasswordTest, CallsTheSystemPasswordChangeAndMakesNoForm) {
    WithExistingMovie();
    backend.System().SetSystemDirectory("/sys32");
    backend.System().AddLibrary(
        "/sys32/MPR.DLL",
        {{"PwdChangePasswordA", reinterpret_cast<FARPROC>(&FakePwdChangePassword)}});
    EXPECT_EQ(Start(GetParam().arguments), 0);
    EXPECT_TRUE(created.empty());
    EXPECT_TRUE(backend.MessageBoxes().empty());
    ASSERT_EQ(PasswordCalls.size(), 1u);
    EXPECT_EQ(PasswordCalls[0].Provider, "SCRSAVE");
    EXPECT_EQ(PasswordCalls[0].Owner, GetParam().owner);
    EXPECT_EQ(PasswordCalls[0].Reserved1, 0u);
    EXPECT_EQ(PasswordCalls[0].Reserved2, 0u);
    EXPECT_EQ(backend.System().LoadedLibraryCount(), 0) << "the library is freed at once";
    ASSERT_FALSE(backend.ShowWindowCalls().empty());
    EXPECT_EQ(
        backend.ShowWindowCalls().front(),
        (std::pair<HWND, int>{glimmer::headless::HeadlessBackend::kApplicationHandle, SW_HIDE}));
}

// A missing or unreadable owner becomes 0 here without a box, whereas the same text after /p is
// reported as an error.
INSTANTIATE_TEST_SUITE_P(Table, EntryPointPasswordTest,
                         testing::Values(PasswordCase{{"/a", "77"}, 77}, PasswordCase{{"/A"}, 0},
                                         PasswordCase{{"-a", "owner"}, 0}));

// The recorded request shows that the program did look for the library; its absence still gives
// exit code 0 and no box.
TEST_F(EntryPointTest, WithoutThePasswordLibraryNothingHappens) {
    WithExistingMovie();
    backend.System().SetSystemDirectory("/sys32");
    EXPECT_EQ(Start({"/a", "5"}), 0);
    EXPECT_TRUE(created.empty());
    EXPECT_TRUE(backend.MessageBoxes().empty());
    EXPECT_EQ(backend.System().LibraryRequests(), std::vector<std::string>{"/sys32/MPR.DLL"});
}

// The window number comes from the environment in hex, and the run counts as hosted, not as a
// preview.
TEST_F(EntryPointTest, TheXScreenSaverRootRunDrawsInTheDaemonsWindow) {
    WithExistingMovie();
    environment.Set("XSCREENSAVER_WINDOW", "0x3a00007");
    EXPECT_EQ(Start({"-root"}), 0);
    EXPECT_EQ(created, View);
    EXPECT_TRUE(HostWindow.IsHosted);
    EXPECT_EQ(HostWindow.Window, HWND{0x3a00007});
    EXPECT_FALSE(PreviewState.IsPreview);
}

TEST_F(EntryPointTest, TheXScreenSaverRootRunWithoutItsWindowDrawsOnTheDesktop) {
    WithExistingMovie();
    environment.Unset("XSCREENSAVER_WINDOW");
    EXPECT_EQ(Start({"--root"}), 0);
    EXPECT_EQ(created, View);
    EXPECT_TRUE(HostWindow.IsHosted);
    // Rules out that the comparison below passes merely because both handles are zero.
    EXPECT_NE(HostWindow.Window, HWND{0});
    EXPECT_EQ(HostWindow.Window, backend.DesktopWindow());
}

// The variable is set, yet /s ignores it: hosting hangs on the root switch, not on the
// environment.
TEST_F(EntryPointTest, AnOrdinaryRunIsNotHosted) {
    WithExistingMovie();
    environment.Set("XSCREENSAVER_WINDOW", "12");
    EXPECT_EQ(Start({"/s"}), 0);
    EXPECT_FALSE(HostWindow.IsHosted);
}

} // namespace

namespace {

// Starts without a settings file written by the test, so the text expected at the end is the full
// set of defaults, with sections and keys in the order they are saved.
TEST_F(EntryPointTest, TheSettingsDialogIsTheProgramsOwnAndSavesWhenItCloses) {
    SetCommandLine(2, std::vector<const char*>{"glimmerbox", "/c"}.data());
    backend.AnswerMessageBox(IDOK); // the dialog's notice that no movie is chosen
    // ConfigForm is read when the lambda runs, not now, as the form is only made inside
    // GlimmerboxMain.
    backend.At(1000, [] { ConfigForm->Close(); });
    EXPECT_EQ(GlimmerboxMain(), 0);
    EXPECT_EQ(Application->MainForm(), ConfigForm);
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].text, "File:  Not Exist");
    EXPECT_EQ(ReadFile(SettingsFile()), "[SCREEN]\n"
                                        "FULL_SCREEN=0\n"
                                        "WIDTH=640\n"
                                        "HEIGHT=480\n"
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
                                        "RANDOM=0\n"
                                        "\n"
                                        "[TIMER]\n"
                                        "TIME_OUT=300\n");
}

// The settings file holds nothing but IMAGE_FILE, so a save that wrote all sections, as the
// dialog's does, would show up as a difference.
TEST_F(EntryPointTest, TheViewerIsTheProgramsOwnAndTheRecordIsNotSaved) {
    WithExistingMovie();
    const std::string before = ReadFile(SettingsFile());
    SetCommandLine(2, std::vector<const char*>{"glimmerbox", "/s"}.data());
    backend.At(1000, [] { ViewForm->Close(); });
    EXPECT_EQ(GlimmerboxMain(), 0);
    EXPECT_EQ(Application->MainForm(), ViewForm);
    EXPECT_EQ(ReadFile(SettingsFile()), before);
}

} // namespace
