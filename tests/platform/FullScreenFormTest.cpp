// A borderless full-screen form that ends on input after asking a password library,
// written the way the program's forms use the toolkit.

#include "HeadlessFixture.h"
#include "platform/Forms.h"

#include <cstdlib>

namespace {

// These two globals link the tests to FakeVerifyPassword, which is called through a plain function
// pointer and so can't carry state of its own. The fixture's constructor resets both, so an answer
// set by one test doesn't reach the next.
BOOL passwordAnswer = FALSE;
HWND passwordOwner = 0;

BOOL FakeVerifyPassword(HWND owner) {
    passwordOwner = owner;
    return passwordAnswer;
}

class TBlankForm : public TForm {
  public:
    // Attaches the handlers but takes no screen, pointer or capture yet; that waits for
    // FormCreate. The default member initialisers further down run before this body, so the Ticker
    // made here is not overwritten by nullptr.
    explicit TBlankForm(TComponent* owner) : TForm(owner) {
        SetBorderStyle(bsNone);
        SetColor(clBlack);
        SetKeyPreview(true);
        Ticker = new TTimer(this);
        // A new TTimer starts enabled, so it is stopped here and started by FormCreate once the
        // version query has succeeded.
        Ticker->SetEnabled(false);
        Ticker->OnTimer = [this](TObject*) { ++Ticks; };
        OnCreate = Handler(this, &TBlankForm::FormCreate);
        OnShow = Handler(this, &TBlankForm::FormShow);
        OnKeyDown = [this](TObject*, WORD&, TShiftState) { Close(); };
        OnMouseMove = Handler(this, &TBlankForm::FormMouseMove);
        OnCloseQuery = Handler(this, &TBlankForm::FormCloseQuery);
        // A refused close doesn't get this far: when FormCloseQuery sets canClose to false, the
        // ticker and the mouse capture stay as they are and the form runs on.
        OnClose = [this](TObject*, TCloseAction&) {
            Ticker->SetEnabled(false);
            ReleaseCapture();
        };
    }

    TTimer* Ticker = nullptr;
    TPoint Start{};
    DWORD PlatformId = 0;
    int Ticks = 0;

  private:
    void FormCreate(TObject*) {
        // With no border and its corner at 0,0, the form's client coordinates equal screen
        // coordinates. FormMouseMove relies on this when it compares x and y with the position
        // from GetCursorPos.
        SetBounds(0, 0, Screen->Width(), Screen->Height());
        ShowCursor(FALSE);
        OSVERSIONINFOA info{};
        // The size has to be filled in before the call, because GetVersionExA refuses a record
        // whose size is zero.
        info.dwOSVersionInfoSize = sizeof info;
        // On failure the form closes before it takes the capture or starts the ticker. PlatformId
        // stays 0, which is not the NT value, so FormCloseQuery goes on to the registry check.
        if (!GetVersionExA(&info)) {
            Close();
            return;
        }
        PlatformId = info.dwPlatformId;
        SetCapture(Handle());
        GetCursorPos(&Start);
        SetImeMode(imDisable);
        Ticker->SetEnabled(true);
    }

    void FormShow(TObject*) {
        ShowWindow(Application->Handle(), SW_HIDE);
        // Takes the reference point again, so pointer movement between creation and showing
        // doesn't count towards the distance that closes the form.
        GetCursorPos(&Start);
    }

    void FormMouseMove(TObject*, TShiftState, int x, int y) {
        // Either axis alone is enough, and exactly 30 pixels still counts as rest. From 400,300 a
        // move to 430,330 keeps the form open, while 431,300 closes it.
        if (std::abs(x - Start.x) > 30 || std::abs(y - Start.y) > 30) {
            Close();
        }
    }

    // Starts from permission to close and withdraws it only when the password procedure answers
    // FALSE. Every early return therefore lets the form close.
    void FormCloseQuery(TObject*, bool& canClose) {
        canClose = true;
        if (PlatformId == VER_PLATFORM_WIN32_NT) {
            return;
        }
        TRegistry registry;
        registry.SetRootKey(HKEY_CURRENT_USER);
        // The order of the tests matters: the key must be open before its value is looked up, and
        // ReadInteger throws for a value that isn't an integer, so the type is checked first. A
        // missing value reports rdUnknown and ends here too.
        if (!registry.OpenKey("control panel\\desktop", false) ||
            registry.GetDataType("ScreenSaveUsePassword") != rdInteger ||
            registry.ReadInteger("ScreenSaveUsePassword") == 0) {
            return;
        }
        char folder[MAX_PATH];
        GetSystemDirectoryA(folder, MAX_PATH);
        const HMODULE library = LoadLibraryA((std::string(folder) + "\\PASSWORD.CPL").c_str());
        if (library == 0) {
            return;
        }
        // The pointer leads into the loaded library, so the call has to come before FreeLibrary.
        // If the procedure isn't found, canClose stays true and the library is still released.
        if (auto verify =
                reinterpret_cast<BOOL (*)(HWND)>(GetProcAddress(library, "VerifyScreenSavePwd"))) {
            canClose = verify(Handle()) != 0;
        }
        FreeLibrary(library);
        if (!canClose) {
            SetCursor(crNone);
        }
    }
};

class FullScreenFormTest : public HeadlessTest {
  protected:
    // The pointer starts at 400,300, the point from which the tests' mouse moves are measured.
    FullScreenFormTest() {
        backend.SetScreenSize(800, 600);
        backend.SetCursorPos(TPoint{400, 300});
        passwordAnswer = FALSE;
        passwordOwner = 0;
    }

    // Meets the conditions FormCloseQuery checks before it asks for a password: a platform other
    // than NT, a non-zero integer in the registry, and a library with the named procedure. Call it
    // before CreateForm, because FormCreate reads the platform once and keeps it.
    void UsePasswordLibrary() {
        backend.System().SetPlatformId(VER_PLATFORM_WIN32_WINDOWS);
        backend.System().SetRegistryDword(HKEY_CURRENT_USER, "Control Panel\\Desktop",
                                          "ScreenSaveUsePassword", 1);
        backend.System().AddLibrary(
            backend.SystemDirectory() + "\\PASSWORD.CPL",
            {{"VerifyScreenSavePwd", reinterpret_cast<FARPROC>(&FakeVerifyPassword)}});
    }
};

TEST_F(FullScreenFormTest, RunsUntilThePointerMovesFarEnough) {
    TBlankForm* form = nullptr;
    // OnCreate has already run when this returns, so bounds, hidden pointer and capture can be
    // checked before the loop starts.
    Application->CreateForm(form);
    EXPECT_EQ(form->BoundsRect(), Rect(0, 0, 800, 600));
    EXPECT_FALSE(backend.CursorVisible());
    EXPECT_EQ(backend.CapturedWindow(), form->Handle());
    // Both moves are queued on the virtual clock and happen inside Run. The first is exactly 30
    // pixels away on each axis and must not end the form.
    backend.At(3000, [&] { form->UserMouseMove(0, 430, 330); });
    backend.At(4000, [&] { form->UserMouseMove(0, 431, 300); });
    Application->Run();
    EXPECT_EQ(backend.Now(), 4000);
    EXPECT_EQ(form->Ticks, 3) << "the move due at 4000 was scheduled before the tick due then";
    EXPECT_EQ(backend.CapturedWindow(), 0u);
    ASSERT_FALSE(backend.ShowWindowCalls().empty());
    EXPECT_EQ(backend.ShowWindowCalls()[0].first, Application->Handle());
}

TEST_F(FullScreenFormTest, RefusedPasswordKeepsRunning) {
    UsePasswordLibrary();
    TBlankForm* form = nullptr;
    Application->CreateForm(form);
    // The fixture left passwordAnswer at FALSE, so this key press is refused and the loop goes on.
    backend.At(1500, [&] { form->UserKeyDown('A', 0); });
    backend.At(2500, [&] {
        EXPECT_EQ(form->Cursor(), crNone);
        passwordAnswer = TRUE;
        // The form has no handler for mouse buttons, so the click alone doesn't close it; the key
        // press after it does, now that the answer is TRUE.
        form->UserMouseDown(mbLeft, 0, 1, 1);
        form->UserKeyDown(VK_SPACE, 0);
    });
    Application->Run();
    EXPECT_EQ(backend.Now(), 2500);
    EXPECT_EQ(passwordOwner, form->Handle());
    // The ticks fall at 1000 and 2000, the second one after the refusal at 1500.
    EXPECT_EQ(form->Ticks, 2) << "the timer ran on while the password was refused";
    EXPECT_EQ(backend.System().LoadedLibraryCount(), 0);
}

TEST_F(FullScreenFormTest, FailedVersionQueryEndsBeforeShowing) {
    backend.System().SetVersionQueryFails(true);
    TBlankForm* form = nullptr;
    Application->CreateForm(form);
    // Close was called from inside OnCreate, before the loop began, so Run has to return without
    // showing the form.
    Application->Run();
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(backend.CapturedWindow(), 0u);
}

} // namespace
