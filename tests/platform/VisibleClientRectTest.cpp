// The part of a control that its parents leave in view: what self-painting
// controls draw, so a control far larger than its form costs only its form.

#include "HeadlessFixture.h"
#include "platform/Forms.h"

#include <climits>

namespace {

// Nests a form, a panel and an inner control, so a test can move either child and see what each
// level of parents cuts away.
class VisibleClientRectTest : public HeadlessTest {
  protected:
    // The borderless form has a client area of the full 400 by 300, which puts its cutting edges
    // at round numbers.
    VisibleClientRectTest() {
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 400, 300);
        panel->SetParent(form);
        panel->SetBounds(50, 40, 200, 100);
        inner->SetParent(panel);
    }

    // Has to be declared before the panels: members are initialised in declaration order, and both
    // take the form as owner.
    TForm* form = TForm::Create<TForm>(Application);
    TPanel* panel = new TPanel(form);
    TPanel* inner = new TPanel(form);
};

TEST_F(VisibleClientRectTest, EachParentCutsAwayWhatLiesOutsideIt) {
    struct Case {
        TRect bounds; // of the inner control, in the panel
        TRect visible;
        const char* what;
    };
    // Expected rectangles are in the inner control's own coordinates. With its left at -20 in the
    // panel, its first visible column is 20; with its left at 180 in a panel 200 wide, 20 columns
    // remain.
    const Case cases[] = {
        {Rect(10, 10, 60, 40), Rect(0, 0, 50, 30), "wholly inside"},
        {Rect(-20, -5, 30, 45), Rect(20, 5, 50, 50), "over the panel's top-left corner"},
        {Rect(180, 90, 280, 190), Rect(0, 0, 20, 10), "over its bottom-right corner"},
        {Rect(300, 10, 350, 40), TRect{}, "beside the panel"},
        {Rect(-100000, -100000, 100000, 100000), Rect(100000, 100000, 100200, 100100),
         "far larger than everything"},
    };
    for (const Case& c : cases) {
        inner->SetBounds(c.bounds.Left, c.bounds.Top, c.bounds.Width(), c.bounds.Height());
        EXPECT_EQ(inner->VisibleClientRect(), c.visible) << c.what;
    }
}

TEST_F(VisibleClientRectTest, TheFormCutsTooAndSumsDoNotOverflow) {
    // The form shows x from 0 to 400, which is 30 to 430 in a panel starting at -30; below y = 250
    // only 50 of its 300 rows remain.
    panel->SetBounds(-30, 250, 500, 100);
    EXPECT_EQ(panel->VisibleClientRect(), Rect(30, 0, 430, 50));
    panel->SetBounds(INT_MAX / 2, 0, INT_MAX / 2, 100);
    // Each control's own right edge still fits an int; only the sum of the two left edges, about
    // 1.5 times INT_MAX, does not.
    inner->SetBounds(INT_MAX - 2000, 0, 1000, 100);
    EXPECT_EQ(inner->VisibleClientRect(), TRect{}) << "its origin lies beyond int";
    EXPECT_EQ(form->VisibleClientRect(), form->ClientRect()) << "a form shows whole";
}

} // namespace
