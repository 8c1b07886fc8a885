/*
 * Runs the application object, its forms and its message loop against a headless backend whose
 * clock is simulated. A test queues callbacks with At and answers for message boxes first, then
 * enters a loop through Run, RunFor, ProcessMessages or a modal box, and afterwards compares what
 * its handlers recorded. Handlers capture locals of the test by reference, so the loop has to
 * finish inside the test body. The first form made through CreateForm becomes the main form, and
 * closing that one ends Run.
 */
#include "HeadlessFixture.h"
#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/Timer.h"

#include <string>
#include <vector>

namespace {

using glimmer::headless::ScriptError;

// A form class that records the order of its construction and creation event.
class TRecordingForm : public TForm {
  public:
    // The handler is assigned in the constructor body, so it can record anything only if the
    // creation event fires after this body has ended. The default values of Button and steps are
    // already in place when the body starts.
    explicit TRecordingForm(TComponent* owner) : TForm(owner) {
        Button = new TButton(this);
        Button->SetParent(this);
        // Records "create" only if Button is already set, so the order test also proves that the
        // handler sees a fully built form.
        OnCreate = [this](TObject*) { steps.push_back(Button != nullptr ? "create" : "?"); };
        steps.push_back("constructor");
    }
    TButton* Button = nullptr;
    std::vector<std::string> steps;
};

TEST_F(HeadlessTest, RunReturnsAtOnceWithoutAForm) {
    Application->Initialize();
    Application->Run();
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(HeadlessTest, InitializeSetsUpThePlatformOnce) {
    Application->Initialize();
    Application->Initialize();
    EXPECT_TRUE(Application->Initialized());
    EXPECT_EQ(backend.Initializations(), 1);
}

TEST_F(HeadlessTest, ProcessMessagesRunsWhatIsDueNow) {
    int runs = 0;
    backend.At(0, [&] { ++runs; });
    // Due at 10 while the clock stands at 0. ProcessMessages doesn't advance the clock, so this
    // callback stays pending and the count ends at 1.
    backend.At(10, [&] { ++runs; });
    Application->ProcessMessages();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(backend.Now(), 0);
}

TEST_F(HeadlessTest, OnCreateRunsAfterTheConstructorBody) {
    TRecordingForm* form = nullptr;
    Application->CreateForm(form);
    EXPECT_EQ(form->steps, (std::vector<std::string>{"constructor", "create"}));
}

TEST_F(HeadlessTest, FirstCreatedFormIsTheMainForm) {
    TForm* first = nullptr;
    TForm* second = nullptr;
    Application->CreateForm(first);
    Application->CreateForm(second);
    EXPECT_EQ(Application->MainForm(), first);
}

TEST_F(HeadlessTest, MainFormCloseEndsRun) {
    TForm* form = nullptr;
    Application->CreateForm(form);
    std::vector<std::string> events;
    form->OnShow = [&](TObject*) { events.push_back("show@" + std::to_string(backend.Now())); };
    form->OnClose = [&](TObject*, TCloseAction& action) {
        // The main form is also offered caHide. The handler leaves the action as it is, and
        // closing still terminates the application.
        EXPECT_EQ(action, caHide);
        events.push_back("close@" + std::to_string(backend.Now()));
    };
    // Has to be queued before Run, which returns only once the application is terminated.
    backend.At(2500, [&] { form->UserClose(); });
    Application->Run();
    EXPECT_EQ(events, (std::vector<std::string>{"show@0", "close@2500"}));
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(HeadlessTest, RefusedCloseQueryKeepsTheFormOpen) {
    TForm* form = nullptr;
    Application->CreateForm(form);
    int queries = 0;
    int closes = 0;
    // The counter rises before the comparison: the first query gives 1 >= 2 and refuses, the
    // second gives 2 >= 2 and allows the close.
    form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++queries >= 2; };
    form->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
    backend.At(100, [&] { form->UserClose(); });
    // By now the attempt at 100 has been refused, so the loop must still be running and OnClose
    // must not have been called. The second attempt is made from here.
    backend.At(200, [&] {
        EXPECT_FALSE(Application->Terminated());
        EXPECT_EQ(closes, 0);
        form->UserClose();
    });
    Application->Run();
    EXPECT_EQ(queries, 2);
    EXPECT_EQ(closes, 1);
}

TEST_F(HeadlessTest, ClosingASecondaryFormHidesIt) {
    TForm* main = nullptr;
    TForm* other = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(other);
    other->Show();
    // Only the main form ends the application. This one was created second, so closing it just
    // makes it invisible.
    other->Close();
    EXPECT_FALSE(other->Visible());
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(HeadlessTest, FormClosedWithFreeGoesAfterTheHandler) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    // Made with Create rather than CreateForm, but owned by Application all the same, which is why
    // the component count below is 2.
    auto* other = TForm::Create<TForm>(Application);
    other->Show();
    other->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    // With caFree the form is hidden at once but destroyed later from the loop. Destroying it
    // inside Close would pull the object away while its own methods are still on the call stack.
    other->Close();
    EXPECT_FALSE(other->Visible());
    EXPECT_EQ(Application->ComponentCount(), 2) << "still there right after Close";
    // Gives the loop a chance to carry out the delayed destruction. Afterwards only the main form
    // is left, and other is a dangling pointer.
    backend.RunFor(10);
    EXPECT_EQ(Application->ComponentCount(), 1);
    EXPECT_EQ(Application->Components(0), main);
}

TEST_F(HeadlessTest, CloseDuringCreationEndsTheRunWithoutShowing) {
    class TFailingForm : public TForm {
      public:
        explicit TFailingForm(TComponent* owner) : TForm(owner) {
            // Closes the form before it has ever been shown. Run must notice this and return
            // without showing it; nothing is queued that could end the loop otherwise.
            OnCreate = [this](TObject*) { Close(); };
            OnShow = [this](TObject*) { shown = true; };
        }
        bool shown = false;
    };
    TFailingForm* form = nullptr;
    Application->CreateForm(form);
    Application->Run();
    EXPECT_FALSE(form->shown);
}

TEST_F(HeadlessTest, ExceptionFromAHandlerIsShownAndTheLoopGoesOn) {
    Application->SetTitle("Glimmerbox");
    TForm* form = nullptr;
    Application->CreateForm(form);
    auto* button = new TButton(form);
    button->SetParent(form);
    int ticks = 0;
    auto* timer = new TTimer(form);
    // Ticks fall at 100, 200 and so on up to 1000, and the form closes at 1050, which makes 10.
    // The error at 150 lies between the first two ticks, so the other nine prove that the loop
    // survived it.
    timer->SetInterval(100);
    timer->OnTimer = [&](TObject*) { ++ticks; };
    button->OnClick = [](TObject*) { throw EConvertError("'x' is not a valid integer value"); };
    // The answer must be waiting before the error box opens, because a box without one throws
    // ScriptError.
    backend.AnswerMessageBox(IDOK);
    // The click comes from a loop callback, so no test code is there to catch the exception and it
    // ends up in the application's error display.
    backend.At(150, [&] { button->Click(); });
    backend.At(1050, [&] { form->UserClose(); });
    Application->Run();
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].text, "'x' is not a valid integer value");
    EXPECT_EQ(backend.MessageBoxes()[0].caption, "Glimmerbox");
    EXPECT_EQ(backend.MessageBoxes()[0].flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(ticks, 10) << "the loop went on after the error";
}

TEST_F(HeadlessTest, ExceptionFromASetterReachesTheCodeThatCalledIt) {
    TForm* form = nullptr;
    Application->CreateForm(form);
    auto* inner = new TButton(form);
    inner->OnClick = [](TObject*) { throw Exception("inner"); };
    auto* outer = new TButton(form);
    bool caught = false;
    outer->OnClick = [&](TObject*) {
        try {
            // Click called from code lets the exception pass through to its caller. Only what
            // nobody catches reaches the error display, so no box appears and no answer is queued.
            inner->Click();
        } catch (const Exception& error) {
            caught = error.Message == "inner";
        }
    };
    outer->Click();
    EXPECT_TRUE(caught);
    EXPECT_TRUE(backend.MessageBoxes().empty());
}

TEST_F(HeadlessTest, TimersKeepTickingInAModalMessageBox) {
    auto* timer = new TTimer(Application);
    timer->SetInterval(100);
    std::vector<long long> ticks;
    timer->OnTimer = [&](TObject*) { ticks.push_back(backend.Now()); };
    // The box opens at 50 and is answered 350 later, so the clock reads 400 when MessageBox
    // returns.
    backend.AnswerMessageBox(IDYES, 350);
    backend.At(50, [&] {
        EXPECT_EQ(Application->MessageBox("Sure?", "Question", MB_YESNO), IDYES);
        EXPECT_EQ(backend.Now(), 400);
    });
    // The 500 counts from time 0 and includes the time spent in the box. The ticks at 100, 200 and
    // 300 fall while the box is open.
    backend.RunFor(500);
    EXPECT_EQ(ticks, (std::vector<long long>{100, 200, 300, 400, 500}));
}

TEST_F(HeadlessTest, ErrorInATickInsideAModalLoopIsShownThere) {
    auto* timer = new TTimer(Application);
    timer->SetInterval(100);
    int ticks = 0;
    timer->OnTimer = [&](TObject*) {
        // Throws on the first tick only, so the second one can show that the timer still runs.
        if (++ticks == 1) {
            throw Exception("tick failed");
        }
    };
    auto* button = new TButton(Application);
    bool resumed = false;
    button->OnClick = [&](TObject*) {
        Application->MessageBox("waiting", "Modal", MB_OK);
        resumed = true;
    };
    // Answers are used in the order in which boxes open. The click opens the first box at 0, the
    // tick at 100 throws and opens the second inside it, the tick at 200 passes, and the first box
    // closes at 250. That gives two ticks.
    backend.AnswerMessageBox(IDOK, 250); // the modal box
    backend.AnswerMessageBox(IDOK);      // the error display inside it
    button->Click();
    EXPECT_TRUE(resumed);
    EXPECT_EQ(ticks, 2);
    ASSERT_EQ(backend.MessageBoxes().size(), 2u);
    // Boxes are recorded as they open, so the error is at index 1 although it closes before the
    // outer box.
    EXPECT_EQ(backend.MessageBoxes()[1].text, "tick failed");
}

TEST_F(HeadlessTest, UnscriptedMessageBoxFailsTheTest) {
    EXPECT_THROW(Application->MessageBox("surprise", "Caption", MB_OK), ScriptError);
    // The request is recorded even though it threw.
    EXPECT_EQ(backend.MessageBoxes().size(), 1u);
}

TEST_F(HeadlessTest, LoopWithNothingToDoFailsInsteadOfHanging) {
    TForm* form = nullptr;
    Application->CreateForm(form);
    // No timer, callback or close is queued, so nothing could ever end this loop. The backend
    // reports that as an error.
    EXPECT_THROW(Application->Run(), ScriptError);
}

TEST_F(HeadlessTest, ShowExceptionUsesTheTitleAndTheErrorIcon) {
    Application->SetTitle("Title");
    backend.AnswerMessageBox(IDOK);
    Application->ShowException(EOleError("no control"));
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].caption, "Title");
    EXPECT_EQ(backend.MessageBoxes()[0].text, "no control");
    // Tests the icon bit alone, whatever button flags come with it.
    EXPECT_NE(backend.MessageBoxes()[0].flags & MB_ICONERROR, 0u);
}

TEST_F(HeadlessTest, ExceptionInOnCreateIsShownAndCreationCompletes) {
    class TBrokenForm : public TForm {
      public:
        explicit TBrokenForm(TComponent* owner) : TForm(owner) {
            // CreateForm catches this exception and shows it. The form pointer is still set and
            // the form still becomes the main form.
            OnCreate = [](TObject*) { throw EInOutError("cannot read"); };
        }
    };
    backend.AnswerMessageBox(IDOK);
    TBrokenForm* form = nullptr;
    Application->CreateForm(form);
    EXPECT_EQ(Application->MainForm(), form);
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].text, "cannot read");
}

} // namespace
