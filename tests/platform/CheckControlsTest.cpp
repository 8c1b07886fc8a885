/*
 * Checks when check boxes and radio buttons change state and when they run OnClick, both from code
 * and from a click. A check box reports every change of its state, whereas a radio button reports
 * only becoming checked. Radio buttons with the same parent form a group, in which checking one
 * clears the others before its handler runs.
 */
#include "platform/CheckControls.h"

#include "HeadlessFixture.h"
#include "platform/Form.h"

namespace {

class CheckControlsTest : public HeadlessTest {
  protected:
    TForm* form = TForm::Create<TForm>(Application);
};

// One assignment to Checked: the state before it, the value assigned, and how often OnClick should
// run.
struct CheckCase {
    const char* name;
    bool initial;
    bool assigned;
    int expectedClicks;
};

TEST_F(CheckControlsTest, CheckBoxFromCodeClicksOnlyOnChange) {
    const CheckCase cases[] = {
        {"unchanged false", false, false, 0},
        {"false to true", false, true, 1},
        {"true to false", true, false, 1},
        {"unchanged true", true, true, 0},
    };
    for (const CheckCase& c : cases) {
        auto* box = new TCheckBox(form);
        box->SetParent(form);
        // Set before the handler is attached, so reaching the initial state is not counted.
        box->SetChecked(c.initial);
        int clicks = 0;
        box->OnClick = [&](TObject* sender) {
            EXPECT_EQ(sender, box);
            EXPECT_EQ(box->Checked(), c.assigned) << "the handler sees the new state";
            ++clicks;
        };
        box->SetChecked(c.assigned);
        EXPECT_EQ(clicks, c.expectedClicks) << c.name;
        EXPECT_EQ(box->Checked(), c.assigned) << c.name;
    }
}

TEST_F(CheckControlsTest, UserClickTogglesCheckBoxUnlessDisabled) {
    auto* box = new TCheckBox(form);
    box->SetParent(form);
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    box->Click();
    EXPECT_TRUE(box->Checked());
    box->Click();
    EXPECT_FALSE(box->Checked());
    box->SetEnabled(false);
    // A disabled box ignores the click: the state stays false and the count stays at 2.
    box->Click();
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 2);
}

TEST_F(CheckControlsTest, CheckingRadioClearsSiblingsWithoutTheirHandlers) {
    TRadioButton* buttons[3];
    int clicks[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new TRadioButton(form);
        buttons[i]->SetParent(form);
        // The index is captured by value because i changes with each pass, while the counters are
        // shared by reference.
        buttons[i]->OnClick = [&clicks, i](TObject*) { ++clicks[i]; };
    }
    auto* elsewhere = new TRadioButton(form);
    // A second parent on the same form. Its radio button must keep its state when those directly
    // on the form change.
    auto* group = new TWinControl(form);
    group->SetParent(form);
    elsewhere->SetParent(group);
    elsewhere->SetChecked(true);

    buttons[0]->SetChecked(true);
    buttons[2]->SetChecked(true);

    EXPECT_FALSE(buttons[0]->Checked());
    EXPECT_FALSE(buttons[1]->Checked());
    EXPECT_TRUE(buttons[2]->Checked());
    EXPECT_EQ(clicks[0], 1) << "cleared by a sibling: no second run";
    EXPECT_EQ(clicks[1], 0);
    EXPECT_EQ(clicks[2], 1);
    EXPECT_TRUE(elsewhere->Checked()) << "a radio button in another parent is another group";
}

TEST_F(CheckControlsTest, ClearingRadioFromCodeRunsNoHandler) {
    auto* radio = new TRadioButton(form);
    radio->SetParent(form);
    radio->SetChecked(true);
    int clicks = 0;
    radio->OnClick = [&](TObject*) { ++clicks; };
    // Unlike a check box, a radio button going from true to false runs no handler.
    radio->SetChecked(false);
    EXPECT_FALSE(radio->Checked());
    EXPECT_EQ(clicks, 0);
    radio->Click();
    radio->Click();
    EXPECT_TRUE(radio->Checked());
    EXPECT_EQ(clicks, 1) << "clicking a checked radio button changes nothing";
}

TEST_F(CheckControlsTest, HandlerSeesEarlierSiblingAlreadyCleared) {
    auto* first = new TRadioButton(form);
    auto* second = new TRadioButton(form);
    first->SetParent(form);
    second->SetParent(form);
    first->SetChecked(true);
    // Starts as true, so the final check passes only if the handler ran and found first already
    // cleared.
    bool firstSeen = true;
    second->OnClick = [&](TObject*) { firstSeen = first->Checked(); };
    second->SetChecked(true);
    EXPECT_FALSE(firstSeen);
}

} // namespace
