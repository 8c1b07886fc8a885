// Captions are shown whole whatever font and style the Qt side has: labels take
// their text's size, check boxes and radio buttons widen past a box too narrow.

#include "QtTestSupport.h"
#include "platform/CheckControls.h"
#include "platform/GroupBox.h"
#include "platform/Label.h"

#include <QAbstractButton>
#include <QLabel>

namespace glimmer::qt::test {
namespace {

// Places captioned controls in a group box 200 wide, whose right edge is the limit for any
// widening.
class CaptionRoomTest : public OffscreenTest {
  protected:
    void SetUp() override {
        Application->CreateForm(form);
        form->SetBounds(10, 20, 400, 300);
        group = new TGroupBox(form);
        group->SetParent(form);
        group->SetBounds(8, 8, 200, 120);
        form->Show();
    }

    // The caption is set after the bounds, so the control already has its designed box when the
    // text's need for room becomes known. The form owns the control, while the group box is the
    // parent its bounds are relative to.
    template <class C> C* Place(const TRect& bounds, const char* caption) {
        auto* control = new C(form);
        control->SetParent(group);
        control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        control->SetCaption(caption);
        return control;
    }

    TForm* form = nullptr;
    TGroupBox* group = nullptr;
};

struct RoomCase {
    const char* name;
    bool radio;
    TRect designed;
    const char* caption;
    bool fitsDesigned; // whether the designed width is kept
    // Exclusive, in the group box's coordinates: 160 is the designed right edge of the roomy case,
    // and 200 is the width of the group box.
    int rightLimit;    // the widget never reaches past this
};

TEST_F(CaptionRoomTest, CheckControlsWidenOnlyWhenTheirCaptionNeedsIt) {
    const RoomCase cases[] = {
        {"roomy radio keeps its box", true, Rect(10, 10, 160, 27), "A", true, 160},
        {"narrow radio widens", true, Rect(10, 30, 40, 47), "Sequential Play", false, 200},
        {"narrow check box widens", false, Rect(10, 50, 40, 67), "High Quality", false, 200},
        {"near the edge stops at the parent", true, Rect(170, 70, 190, 87), "Random Play", false,
         200},
    };
    // Controls of earlier cases stay in the group box, so each case uses a row of its own.
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast gives both branches of the conditional a common type; the two control classes
        // do not convert to each other.
        TControl* control = c.radio
                                ? static_cast<TControl*>(Place<TRadioButton>(c.designed, c.caption))
                                : Place<TCheckBox>(c.designed, c.caption);
        auto* widget = WidgetOf<QAbstractButton>(*control);
        ASSERT_NE(widget, nullptr);
        const QRect geometry = widget->geometry();
        EXPECT_EQ(geometry.topLeft(), QPoint(c.designed.Left, c.designed.Top));
        EXPECT_EQ(geometry.height(), c.designed.Height());
        // QRect::right() is left + width - 1, so a box from 10 that is 150 wide reports 159 and
        // needs the 1 added to compare with an exclusive limit.
        EXPECT_LE(geometry.right() + 1, c.rightLimit);
        if (c.fitsDesigned) {
            EXPECT_EQ(geometry.width(), c.designed.Width());
        } else {
            EXPECT_GT(geometry.width(), c.designed.Width());
            // A widened box takes the width its style asks for, or what is left up to the parent's
            // edge if that is less. At left 170 only 200 - 170 = 30 remain, still more than the
            // designed 20.
            EXPECT_EQ(geometry.width(),
                      std::min(widget->sizeHint().width(), c.rightLimit - c.designed.Left));
        }
        EXPECT_EQ(control->Width(), c.designed.Width()) << "the model keeps the designed box";
    }
}

// Widening must not be remembered: after the long caption, "B" fits the designed width again and
// the widget goes back to 60 - 10 = 50.
TEST_F(CaptionRoomTest, ALongerCaptionWidensTheShownBox) {
    auto* radio = Place<TRadioButton>(Rect(10, 10, 60, 27), "A");
    auto* widget = WidgetOf<QAbstractButton>(*radio);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->width(), 50);
    radio->SetCaption("Sequential Play");
    EXPECT_EQ(widget->width(), widget->sizeHint().width());
    radio->SetCaption("B");
    EXPECT_EQ(widget->width(), 50);
}

TEST_F(CaptionRoomTest, AutoSizedLabelsShowTheirWholeText) {
    const struct {
        const char* caption;
        int height;
    } cases[] = {{"Current Frame:", -12},
                 {"Title Time Out", -12},
                 {"Random Play", -12},
                 {"Ver. 1.0.0.17", -16},
                 {"Height", -12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // The box given is only 2 by 4, too small for any of the texts, so the checks below hold
        // only if the label sizes itself.
        auto* label = Place<TLabel>(Rect(10, 10, 12, 14), c.caption);
        // Changed after the caption, so the label has to measure its text again for a new font as
        // well as for new text.
        label->Font().SetHeight(c.height);
        auto* widget = WidgetOf<QLabel>(*label);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), QRect(10, 10, label->Width(), label->Height()));
        EXPECT_GE(widget->width(), widget->sizeHint().width());
        EXPECT_GE(widget->height(), widget->sizeHint().height());
        // Keeps the comparisons with the size hint from passing on a label that is empty and has
        // no size.
        EXPECT_GT(widget->height(), 0);
    }
}

} // namespace
} // namespace glimmer::qt::test
