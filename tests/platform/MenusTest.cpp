/*
 * Runs popup menus against a backend that answers in place of the user. A test scripts the caption
 * to pick with AnswerPopupMenu and then calls Popup; the picked line's click appends its caption
 * to a list, and the backend keeps a record of the lines it was given. One further test checks the
 * backend's tick count against virtual time.
 */
#include "platform/Menus.h"

#include "HeadlessFixture.h"
#include "platform/Form.h"

#include <string>
#include <vector>

namespace {

class MenusTest : public HeadlessTest {
  protected:
    MenusTest() {
        for (const char* caption : {"Play", "-", "Loop", "Rewind"}) {
            // The lines get indexes 0 to 3 in this order, with "-" as a separator, and the tests
            // address them by these numbers.
            menu->Add(caption, [this, caption](TObject*) { picked.push_back(caption); });
        }
    }
    TForm* form = TForm::Create<TForm>(Application);
    TPopupMenu* menu = new TPopupMenu(form);
    std::vector<std::string> picked;
};

TEST_F(MenusTest, PickedLineRunsItsClickAfterOnPopupRefreshedTheLines) {
    // OnPopup runs before the lines are handed to the backend, so the check mark set here shows up
    // in the recorded call.
    menu->OnPopup = [this](TObject*) { menu->Items(2)->SetChecked(true); };
    backend.AnswerPopupMenu("Loop");
    menu->Popup(*form, 12, 34);
    EXPECT_EQ(picked, std::vector<std::string>{"Loop"});
    ASSERT_EQ(backend.PopupMenus().size(), 1u);
    const glimmer::headless::PopupMenuCall& call = backend.PopupMenus()[0];
    EXPECT_EQ(call.control, form);
    EXPECT_EQ(call.at, (TPoint{12, 34}));
    ASSERT_EQ(call.lines.size(), 4u);
    EXPECT_TRUE(call.lines[2].checked);
    EXPECT_FALSE(call.lines[0].checked);
}

TEST_F(MenusTest, DismissedDisabledOrSeparatorLinesRunNothing) {
    menu->Items(3)->SetEnabled(false);
    for (const char* answer : {"", "Rewind", "-", "Nothing such"}) {
        backend.AnswerPopupMenu(answer);
        menu->Popup(*form, 0, 0);
    }
    menu->Popup(*form, 0, 0); // unscripted: dismissed
    EXPECT_TRUE(picked.empty());
    // Popups that pick nothing are recorded too: four scripted answers and one unscripted call.
    // Index 1 below is the one answered with "Rewind", the disabled line.
    EXPECT_EQ(backend.PopupMenus().size(), 5u);
    EXPECT_FALSE(backend.PopupMenus()[1].lines[3].enabled);
}

TEST_F(MenusTest, TickCountFollowsTheVirtualClock) {
    const std::int64_t start = glimmer::CurrentBackend().TickCountMs();
    backend.RunFor(1234);
    EXPECT_EQ(glimmer::CurrentBackend().TickCountMs() - start, 1234);
}

} // namespace
