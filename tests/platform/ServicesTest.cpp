/*
 * Exercises the system calls and the registry class that forms use, as the headless backend
 * answers them. Most tests first set up state through the backend or its System() object, then
 * call the Windows-style function and compare its result with what the backend recorded. Because
 * the fixture builds a new backend for each test, registry keys, libraries, cursor counter and
 * call logs start afresh.
 */
#include "HeadlessFixture.h"
#include "platform/Form.h"
#include "platform/Registry.h"
#include "platform/WinApi.h"

#include <string>

namespace {

// Stands in for a library's procedure; it must be a plain function with this signature, since it
// travels as a FARPROC and is cast back before the call.
BOOL refuseAll(HWND) {
    return FALSE;
}

TEST_F(HeadlessTest, RegistryReadsOnlyDwordsAsIntegers) {
    backend.System().SetRegistryDword(HKEY_CURRENT_USER, "Control Panel\\Desktop",
                                      "ScreenSaveUsePassword", 1);
    // The string "1" looks like a number, but ReadInteger goes by the stored type and throws
    // instead of converting it.
    backend.System().SetRegistryString(HKEY_CURRENT_USER, "Control Panel\\Desktop", "Text", "1");
    TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    EXPECT_FALSE(registry.OpenKey("control panel\\missing", false));
    // The key was stored as "Control Panel\\Desktop"; key and value names match whatever their
    // case.
    ASSERT_TRUE(registry.OpenKey("control panel\\desktop", false));
    EXPECT_TRUE(registry.ValueExists("screensaveusepassword"));
    EXPECT_EQ(registry.GetDataType("ScreenSaveUsePassword"), rdInteger);
    EXPECT_EQ(registry.ReadInteger("ScreenSaveUsePassword"), 1);
    EXPECT_EQ(registry.GetDataType("Text"), rdString);
    EXPECT_THROW(registry.ReadInteger("Text"), ERegistryException);
    EXPECT_FALSE(registry.ValueExists("Absent"));
    // An absent value gives rdUnknown and no exception, so callers can check the type before they
    // read.
    EXPECT_EQ(registry.GetDataType("Absent"), rdUnknown);
}

TEST_F(HeadlessTest, RegistryRootsAreSeparate) {
    // The key exists only under the machine root, while a new TRegistry starts at the current
    // user, so the same path isn't found.
    backend.System().AddRegistryKey(HKEY_LOCAL_MACHINE, "control panel\\desktop");
    TRegistry registry;
    EXPECT_EQ(registry.RootKey(), HKEY_CURRENT_USER);
    EXPECT_FALSE(registry.OpenKey("control panel\\desktop", false));
}

TEST_F(HeadlessTest, LibrariesAreFoundByPathAndProcedureName) {
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    ASSERT_GT(length, 0u);
    const std::string path = std::string(folder) + "\\PASSWORD.CPL";
    backend.System().AddLibrary(path,
                                {{"VerifyScreenSavePwd", reinterpret_cast<FARPROC>(&refuseAll)}});

    // A failed load returns 0 and adds nothing to the loaded count, yet it is logged as a request.
    // That is why the test ends with two requests but had one library loaded.
    EXPECT_EQ(LoadLibraryA((std::string(folder) + "\\MPR.DLL").c_str()), 0u);
    const HMODULE module = LoadLibraryA(path.c_str());
    ASSERT_NE(module, 0u);
    EXPECT_EQ(GetProcAddress(module, "Missing"), nullptr);
    auto verify = reinterpret_cast<BOOL (*)(HWND)>(GetProcAddress(module, "VerifyScreenSavePwd"));
    ASSERT_NE(verify, nullptr);
    EXPECT_EQ(verify(0x1234), FALSE);
    EXPECT_EQ(backend.System().LoadedLibraryCount(), 1);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(backend.System().LoadedLibraryCount(), 0);
    EXPECT_EQ(backend.System().LibraryRequests().size(), 2u);
}

TEST_F(HeadlessTest, SystemDirectoryReportsTheSizeNeeded) {
    backend.System().SetSystemDirectory("C:\\WIN\\SYSTEM");
    char small[4];
    // The two results count differently: a buffer that is too small gets the size needed with the
    // terminator (14), while success returns the length without it (13). A result below the buffer
    // size therefore means the path was copied.
    EXPECT_EQ(GetSystemDirectoryA(small, sizeof small), 14u) << "13 characters and the terminator";
    char buffer[MAX_PATH];
    EXPECT_EQ(GetSystemDirectoryA(buffer, MAX_PATH), 13u);
    EXPECT_STREQ(buffer, "C:\\WIN\\SYSTEM");
}

TEST_F(HeadlessTest, VersionQueryNeedsTheRecordSize) {
    OSVERSIONINFOA info{};
    EXPECT_FALSE(GetVersionExA(&info));
    // The size of OSVERSIONINFOA: five 4-byte fields and a 128-byte string. With the zero left by
    // the initialiser, the call above was refused.
    info.dwOSVersionInfoSize = 148;
    ASSERT_TRUE(GetVersionExA(&info));
    // The backend reports NT unless told otherwise, so a test of the other platform has to set it
    // first.
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
    backend.System().SetPlatformId(VER_PLATFORM_WIN32_WINDOWS);
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_WINDOWS);
    backend.System().SetVersionQueryFails(true);
    EXPECT_FALSE(GetVersionExA(&info));
}

TEST_F(HeadlessTest, CursorHidesWhileTheCounterIsNegative) {
    EXPECT_TRUE(backend.CursorVisible());
    // ShowCursor returns the counter after the change. It starts at 0 and the pointer shows from 0
    // upwards, so two hides need two shows: -1, -2, -1, 0.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_FALSE(backend.CursorVisible());
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_FALSE(backend.CursorVisible());
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_TRUE(backend.CursorVisible());
}

TEST_F(HeadlessTest, CaptureAndCursorPosition) {
    auto* form = TForm::Create<TForm>(Application);
    // SetCapture returns the window that held the capture before, here none.
    EXPECT_EQ(SetCapture(form->Handle()), 0u);
    EXPECT_EQ(backend.CapturedWindow(), form->Handle());
    EXPECT_EQ(GetCapture(), form->Handle());
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(backend.CapturedWindow(), 0u);
    EXPECT_EQ(backend.CaptureReleases(), 1);
    backend.SetCursorPos(TPoint{512, 384});
    TPoint at;
    ASSERT_TRUE(GetCursorPos(&at));
    EXPECT_EQ(at, (TPoint{512, 384}));
}

TEST_F(HeadlessTest, ForeignWindowsAnswerRectAndShow) {
    backend.AddForeignWindow(1234, Rect(100, 50, 252, 162));
    TRect rect;
    ASSERT_TRUE(GetWindowRect(1234, &rect));
    EXPECT_EQ(rect, Rect(100, 50, 252, 162));
    TRect untouched;
    EXPECT_FALSE(GetWindowRect(999, &untouched));
    // A failed call leaves the caller's rectangle as it was.
    EXPECT_EQ(untouched, TRect{});
    EXPECT_TRUE(ShowWindow(1234, SW_SHOW));
    EXPECT_TRUE(ShowWindow(Application->Handle(), SW_HIDE));
    ASSERT_EQ(backend.ShowWindowCalls().size(), 2u);
    // Calls are logged in order for foreign windows and the application's own window alike, so
    // index 1 is the second call.
    EXPECT_EQ(backend.ShowWindowCalls()[1], (std::pair<HWND, int>{Application->Handle(), SW_HIDE}));
}

TEST_F(HeadlessTest, WindowRectOfOwnForm) {
    auto* form = TForm::Create<TForm>(Application);
    form->SetBounds(0, 0, 1024, 768);
    TRect rect;
    ASSERT_TRUE(GetWindowRect(form->Handle(), &rect));
    EXPECT_EQ(rect, Rect(0, 0, 1024, 768));
}

} // namespace
