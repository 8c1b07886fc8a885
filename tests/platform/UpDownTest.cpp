/*
 * Checks an up-down control together with the edit it is associated with. The control writes its
 * position into the edit, and an arrow click takes the number in the edit as its starting point,
 * so values flow both ways. Each change of the edit's text is logged through OnChange, which lets
 * the tests see whether a write happened as well as what was written. Creating the window writes
 * the position once more.
 */
#include "platform/UpDown.h"

#include "HeadlessFixture.h"
#include "platform/Edit.h"
#include "platform/Form.h"

#include <vector>

namespace {

class UpDownTest : public HeadlessTest {
  protected:
    UpDownTest() {
        edit->SetParent(form);
        upDown->SetParent(form);
        // Attached for the whole test, so text set during preparation is logged too; tests that
        // compare the log clear it first where needed.
        edit->OnChange = [this](TObject*) { changes.push_back(edit->Text()); };
    }

    TForm* form = TForm::Create<TForm>(Application);
    TEdit* edit = new TEdit(form);
    TUpDown* upDown = new TUpDown(form);
    std::vector<std::string> changes;
};

TEST_F(UpDownTest, AssociatingWritesThePositionIntoTheEdit) {
    edit->SetText("abc");
    changes.clear();
    upDown->SetPosition(-42);
    upDown->SetAssociate(edit);
    EXPECT_EQ(edit->Text(), "-42");
    EXPECT_EQ(changes, std::vector<std::string>{"-42"});
}

TEST_F(UpDownTest, PositionChangesWritePlainDecimalAndRunOnChange) {
    upDown->SetMax(30000);
    upDown->SetAssociate(edit);
    changes.clear();
    upDown->SetPosition(1024);
    // The repeated value must leave no second "1024" in the log.
    upDown->SetPosition(1024);
    upDown->SetPosition(12345);
    EXPECT_EQ(changes, (std::vector<std::string>{"1024", "12345"}))
        << "no group separators; an unchanged position writes nothing";
}

TEST_F(UpDownTest, PositionIsSixteenBitSigned) {
    upDown->SetAssociate(edit);
    upDown->SetPosition(70000);
    // Only the low 16 bits are kept, read as signed: 70000 - 65536 = 4464, and 40000 - 65536 =
    // -25536.
    EXPECT_EQ(upDown->Position(), 4464);
    upDown->SetPosition(40000);
    EXPECT_EQ(upDown->Position(), -25536);
    EXPECT_EQ(edit->Text(), "-25536");
}

TEST_F(UpDownTest, AShownStoredValueOutlivesWindowCreationUntilThePositionChanges) {
    upDown->SetMax(1000);
    upDown->SetAssociate(edit);
    // The edit shows 40000 although the position can't hold it. Text and position differ from here
    // on, until the position is set again.
    upDown->ShowStoredValue(40000);
    EXPECT_EQ(upDown->Position(), 1000) << "beyond 16 bits the position is limited to the range";
    // Creating the window normally rewrites the edit from the position; the stored value has to
    // survive that.
    form->HandleNeeded();
    EXPECT_EQ(edit->Text(), "40000");
    // An exception to the rule that an unchanged position writes nothing: the edit still shows
    // 40000, so it must be brought back in line.
    upDown->SetPosition(1000);
    EXPECT_EQ(edit->Text(), "1000") << "setting the position it already holds still shows it";
}

struct ArrowCase {
    const char* name;
    int min, max, start;
    bool wrap;
    TUDBtnType button;
    int expected;
};

TEST_F(UpDownTest, ArrowsStepByOneWithinRange) {
    // Without wrap a step stops at the end of the range; with wrap it goes to the other end, from
    // 10 up to 0. A start outside the range is brought to its limit, so one step up from 5000 with
    // a maximum of 4000 gives 4000, not 5001.
    const ArrowCase cases[] = {
        {"up inside", 0, 10, 4, false, btNext, 5},
        {"down inside", 0, 10, 4, false, btPrev, 3},
        {"up at max stays", 0, 1000, 1000, false, btNext, 1000},
        {"down at min stays", 0, 10, 0, false, btPrev, 0},
        {"up at max wraps", 0, 10, 10, true, btNext, 0},
        {"down at min wraps", 0, 10, 0, true, btPrev, 10},
        {"up from above range clamps", 0, 4000, 5000, false, btNext, 4000},
        {"negative range", -5, -1, -3, false, btPrev, -4},
    };
    for (const ArrowCase& c : cases) {
        upDown->SetMin(c.min);
        upDown->SetMax(c.max);
        upDown->SetWrap(c.wrap);
        upDown->SetAssociate(edit);
        upDown->SetPosition(c.start);
        // Click steps from the number in the edit, so the text is set along with the position.
        edit->SetText(std::to_string(c.start));
        upDown->Click(c.button);
        EXPECT_EQ(upDown->Position(), c.expected) << c.name;
        EXPECT_EQ(edit->Text(), std::to_string(c.expected)) << c.name;
    }
}

TEST_F(UpDownTest, ArrowStepsFromTheNumberTyped) {
    upDown->SetMax(1000);
    upDown->SetAssociate(edit);
    edit->UserSetText("500");
    // Typing 500 doesn't move the position by itself; the click reads the text and makes it 501.
    upDown->Click(btNext);
    EXPECT_EQ(upDown->Position(), 501);
    EXPECT_EQ(edit->Text(), "501");
}

TEST_F(UpDownTest, ArrowStillWritesIntoADisabledEdit) {
    upDown->SetMax(100);
    upDown->SetAssociate(edit);
    edit->SetEnabled(false);
    changes.clear();
    // Disabling the edit shuts out the user, not the associated control, whose step from 0 to 1
    // still reaches the text and OnChange.
    upDown->Click(btNext);
    EXPECT_EQ(changes, std::vector<std::string>{"1"});
}

TEST_F(UpDownTest, CreatingTheWindowRewritesTheAssociate) {
    upDown->SetAssociate(edit);
    upDown->SetPosition(7);
    // The text no longer matches the position, so the "7" that appears afterwards can come only
    // from creating the window.
    edit->SetText("typed");
    changes.clear();
    form->HandleNeeded();
    EXPECT_EQ(edit->Text(), "7");
    EXPECT_EQ(changes, std::vector<std::string>{"7"});
}

TEST_F(UpDownTest, EditRunsOnChangeOnEveryUserChange) {
    edit->UserSetText("1");
    // The same text again is no change, so three calls leave two entries.
    edit->UserSetText("1");
    edit->UserSetText("12");
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "12"}));
}

} // namespace
