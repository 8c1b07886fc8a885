/*
 * Checks how a track bar keeps its position within its range and when it reports a change. A table
 * of cases sets a starting range and position, applies one change and compares the final state
 * with the positions that OnChange saw. Changes come by two routes, from code through SetPosition
 * and the range setters, and from the user through UserSetPosition.
 */
#include "platform/TrackBar.h"

#include "HeadlessFixture.h"
#include "platform/Form.h"

#include <functional>
#include <vector>

namespace {

class TrackBarTest : public HeadlessTest {
  protected:
    TrackBarTest() {
        bar->SetParent(form);
        // Reads the position back from the bar, so the log also proves that the new position is in
        // place before OnChange runs.
        bar->OnChange = [this](TObject*) { seen.push_back(bar->Position()); };
    }

    TForm* form = TForm::Create<TForm>(Application);
    TTrackBar* bar = new TTrackBar(form);
    std::vector<int> seen;
};

struct TrackCase {
    const char* name;
    int startMax;
    int startPosition;
    std::function<void(TTrackBar&)> change;
    int min, max, position;
    // The positions OnChange should report, in order; an empty list means the change must raise no
    // event.
    std::vector<int> changes;
};

TEST_F(TrackBarTest, RangeAndPositionRules) {
    // A range change can move the position as well: with the position at 75, a maximum of 40 pulls
    // it to 40 and raises one event. A maximum below the minimum is ignored.
    const TrackCase cases[] = {
        {"position clamped to max",
         10,
         0,
         [](TTrackBar& b) { b.SetPosition(25); },
         0,
         10,
         10,
         {10}},
        {"position clamped to min", 10, 5, [](TTrackBar& b) { b.SetPosition(-3); }, 0, 10, 0, {0}},
        {"same position: no event", 10, 5, [](TTrackBar& b) { b.SetPosition(5); }, 0, 10, 5, {}},
        {"max below min ignored", 10, 5, [](TTrackBar& b) { b.SetMax(-1); }, 0, 10, 5, {}},
        {"lower max pulls position", 100, 75, [](TTrackBar& b) { b.SetMax(40); }, 0, 40, 40, {40}},
        {"higher max keeps position", 10, 7, [](TTrackBar& b) { b.SetMax(500); }, 0, 500, 7, {}},
        {"max equal to min", 10, 3, [](TTrackBar& b) { b.SetMax(0); }, 0, 0, 0, {0}},
        {"higher min pulls position", 10, 2, [](TTrackBar& b) { b.SetMin(4); }, 4, 10, 4, {4}},
        {"user drag", 10, 2, [](TTrackBar& b) { b.UserSetPosition(9); }, 0, 10, 9, {9}},
    };
    for (const TrackCase& c : cases) {
        // All cases share one bar. The minimum goes back to 0 first, so that a value left by the
        // case before can't cause the new maximum to be ignored.
        bar->SetMin(0);
        bar->SetMax(c.startMax);
        bar->SetPosition(c.startPosition);
        // The set-up above may raise OnChange itself, so its entries are dropped before the change
        // under test.
        seen.clear();
        c.change(*bar);
        EXPECT_EQ(bar->Min(), c.min) << c.name;
        EXPECT_EQ(bar->Max(), c.max) << c.name;
        EXPECT_EQ(bar->Position(), c.position) << c.name;
        EXPECT_EQ(seen, c.changes) << c.name;
    }
}

TEST_F(TrackBarTest, DesignDefaults) {
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 10);
    EXPECT_EQ(bar->Position(), 0);
}

TEST_F(TrackBarTest, DisabledTrackBarIgnoresTheUser) {
    bar->SetEnabled(false);
    // Takes the user's route, which a disabled bar ignores.
    bar->UserSetPosition(3);
    EXPECT_EQ(bar->Position(), 0);
    bar->SetPosition(3);
    EXPECT_EQ(bar->Position(), 3) << "code still moves it";
}

} // namespace
