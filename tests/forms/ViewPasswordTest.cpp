// The close query: the Windows 9x screen-saver password, asked only when the
// user switched it on and every part of the password machinery is there.

#include "ViewTestSupport.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using glimmer::RegistryValue;

constexpr const char* DesktopKey = "Control Panel\\Desktop";
constexpr const char* UsePassword = "ScreenSaveUsePassword";

struct PasswordCall {
    int calls = 0;
    HWND owner = 0;
    TCursor cursorDuringCheck = crNone;
};
// The check is reached through a bare function address that carries no object, so its record and
// its answer live at file level and have to be reset between runs.
PasswordCall passwordCall;
BOOL passwordAnswer = FALSE;

BOOL FakeVerifyScreenSavePwd(HWND owner) {
    ++passwordCall.calls;
    passwordCall.owner = owner;
    passwordCall.cursorDuringCheck = ViewForm->Cursor();
    return passwordAnswer;
}

void FakeOtherProcedure() {}

// What the machine holds.
enum class Library { None, WithoutCheck, WithCheck };
// One simulated computer. An empty switchValue means that the registry value is absent, which is
// different from a value of 0; the name only labels failures.
struct Machine {
    const char* name;
    DWORD platformId;
    bool key;
    std::optional<RegistryValue> switchValue;
    Library library;
};

// Builds a four-byte REG_DWORD in the machine's own byte order, so the data of two such values can
// be compared byte for byte.
RegistryValue Dword(DWORD value) {
    RegistryValue result{REG_DWORD, std::vector<BYTE>(4)};
    std::memcpy(result.data.data(), &value, 4);
    return result;
}

class ViewPasswordTest : public ViewTest {
  protected:
    // File-level state outlives a test. Each test starts with no calls counted and with a check
    // that refuses.
    ViewPasswordTest() {
        passwordCall = PasswordCall{};
        passwordAnswer = FALSE;
    }

    // Called before the viewer starts. Library::None adds nothing, so loading the library then has
    // nothing to find.
    void Install(const Machine& machine) {
        auto& system = Backend().System();
        system.SetPlatformId(machine.platformId);
        if (machine.key) {
            system.AddRegistryKey(HKEY_CURRENT_USER, DesktopKey);
        }
        if (machine.switchValue) {
            system.SetRegistryValue(HKEY_CURRENT_USER, DesktopKey, UsePassword,
                                    *machine.switchValue);
        }
        const std::string path = system.SystemDirectory() + "\\PASSWORD.CPL";
        if (machine.library == Library::WithoutCheck) {
            // The library can be loaded, but the export the viewer looks for is not in it.
            system.AddLibrary(path, {{"PwdChangePasswordA", &FakeOtherProcedure}});
        } else if (machine.library == Library::WithCheck) {
            system.AddLibrary(path, {{"VerifyScreenSavePwd",
                                      reinterpret_cast<FARPROC>(&FakeVerifyScreenSavePwd)}});
        }
    }

    // A run that plays, so that the timer's state can be seen.
    TViewForm& StartPlayingViewer() {
        SaverSettings.ImageFile = folder / "chosen.swf";
        WriteMovie(SaverSettings.ImageFile, 50, MoviePace::Moving);
        return StartViewer();
    }
};

TEST_F(ViewPasswordTest, CloseGoesThroughWithoutAskingWhenAnyPartIsMissing) {
    // Each row spoils at least one condition for asking, and the viewer must then close at once.
    // The last one has platform id 0, which is not the NT family, so it still gets as far as
    // looking for the library.
    const Machine machines[] = {
        {"NT family, password on", VER_PLATFORM_WIN32_NT, true, Dword(1), Library::WithCheck},
        {"no desktop key", VER_PLATFORM_WIN32_WINDOWS, false, std::nullopt, Library::WithCheck},
        {"switch missing", VER_PLATFORM_WIN32_WINDOWS, true, std::nullopt, Library::WithCheck},
        {"switch off", VER_PLATFORM_WIN32_WINDOWS, true, Dword(0), Library::WithCheck},
        {"switch a string", VER_PLATFORM_WIN32_WINDOWS, true, RegistryValue{REG_SZ, {'1', 0}},
         Library::WithCheck},
        {"switch two bytes", VER_PLATFORM_WIN32_WINDOWS, true, RegistryValue{REG_DWORD, {1, 0}},
         Library::WithCheck},
        {"no library", VER_PLATFORM_WIN32_WINDOWS, true, Dword(1), Library::None},
        {"library without the check", VER_PLATFORM_WIN32_WINDOWS, true, Dword(1),
         Library::WithoutCheck},
        {"platform id 0, no library", VER_PLATFORM_WIN32s, true, Dword(1), Library::None},
    };
    for (const Machine& machine : machines) {
        NewRun();
        // All rows share one fixture object, whose constructor ran once, so the count is cleared
        // here for each row.
        passwordCall = PasswordCall{};
        Install(machine);
        TViewForm& form = StartPlayingViewer();
        form.UserKeyDown(VK_SPACE, 0);
        EXPECT_TRUE(Ended()) << machine.name;
        EXPECT_EQ(passwordCall.calls, 0) << machine.name;
        // A library that was loaded but lacks the check must be released too.
        EXPECT_EQ(Backend().System().LoadedLibraryCount(), 0) << machine.name;
        // The library is requested only after the platform, the key and the switch have all
        // passed. That holds for the last three rows; the two-byte switch {1, 0} differs from the
        // four bytes of Dword(1) and so expects no request.
        const bool libraryAsked = machine.platformId != VER_PLATFORM_WIN32_NT && machine.key &&
                                  machine.switchValue && machine.switchValue->type == REG_DWORD &&
                                  machine.switchValue->data == Dword(1).data;
        EXPECT_EQ(Backend().System().LibraryRequests().size(), libraryAsked ? 1u : 0u)
            << machine.name;
    }
}

TEST_F(ViewPasswordTest, AcceptedPasswordCloses) {
    Install({"", VER_PLATFORM_WIN32_WINDOWS, true, Dword(1), Library::WithCheck});
    passwordAnswer = TRUE;
    TViewForm& form = StartPlayingViewer();
    form.UserMouseDown(mbLeft, 0, 3, 3);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(passwordCall.calls, 1);
    EXPECT_EQ(passwordCall.owner, form.Handle());
    // The cursor is hidden while the movie plays and must be visible while the user is asked.
    EXPECT_EQ(passwordCall.cursorDuringCheck, crDefault);
    ASSERT_EQ(Backend().System().LibraryRequests().size(), 1u);
    EXPECT_EQ(Backend().System().LibraryRequests()[0],
              Backend().SystemDirectory() + "\\PASSWORD.CPL");
    EXPECT_EQ(Backend().System().LoadedLibraryCount(), 0);
}

TEST_F(ViewPasswordTest, RefusedPasswordKeepsPlayingAndAsksAgainOnTheNextInput) {
    // The switch is 7 here, so any value but 0 counts as on, not just 1.
    Install({"", VER_PLATFORM_WIN32_WINDOWS, true, Dword(7), Library::WithCheck});
    TViewForm& form = StartPlayingViewer();
    form.UserMouseMove(0, 512 + 31, 384);
    EXPECT_FALSE(Ended());
    EXPECT_EQ(passwordCall.calls, 1);
    // After a refusal the viewer is back as it was: cursor hidden, timer running, mouse captured
    // and the library released.
    EXPECT_EQ(form.Cursor(), crNone);
    EXPECT_TRUE(form.Timer2->Enabled());
    EXPECT_EQ(Backend().CapturedWindow(), form.Handle());
    EXPECT_EQ(Backend().System().LoadedLibraryCount(), 0);

    // The same point again: movement is measured from the start position. Measured from the last
    // position, this would be no movement and no second question would come.
    form.UserMouseMove(0, 512 + 31, 384);
    EXPECT_EQ(passwordCall.calls, 2) << "the start position stays where it was";
    passwordAnswer = TRUE;
    form.UserKeyDown('Q', 0);
    EXPECT_TRUE(Ended());
    EXPECT_FALSE(form.Timer2->Enabled());
}

} // namespace
