// The Qt peers follow the model both ways: model changes reach the widgets, and
// native input reaches the model's handlers and state.

#include "QtTestSupport.h"
#include "platform/Button.h"
#include "platform/CheckControls.h"
#include "platform/Edit.h"
#include "platform/GroupBox.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"
#include "platform/WinApi.h"
#include "platform/qt/UpDownWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

namespace glimmer::qt::test {
namespace {

// Creates the form but does not show it; each test places its controls first and then calls Show
// itself.
class PeerMirrorTest : public OffscreenTest {
  protected:
    void SetUp() override {
        Application->CreateForm(form);
        form->SetBounds(10, 20, 400, 300);
    }

    template <class C> C* Place(int left, int top, int width, int height) {
        auto* control = new C(form);
        control->SetParent(form);
        control->SetBounds(left, top, width, height);
        return control;
    }

    // Delivers a mouse event straight to the widget, bypassing the window system. The point is in
    // the widget's own coordinates, and sendEvent returns only after the event has been handled,
    // so results can be checked at once.
    void SendMouse(QWidget& widget, QEvent::Type type, QPoint at) {
        // Qt reports the buttons held after the event, so a release of the only pressed button
        // carries none. A move names no button at all here.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, at, widget.mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseMove ? Qt::NoButton : held, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }

    TForm* form = nullptr;
};

// The changes are made after Show, so they have to travel to widgets already on screen instead of
// being picked up when those are first shown.
TEST_F(PeerMirrorTest, ModelChangesReachTheWidgets) {
    auto* button = Place<TButton>(8, 8, 75, 25);
    auto* check = Place<TCheckBox>(8, 40, 97, 17);
    auto* edit = Place<TEdit>(8, 60, 121, 21);
    auto* bar = Place<TTrackBar>(8, 90, 150, 45);
    auto* label = Place<TLabel>(8, 140, 65, 17);
    auto* group = Place<TGroupBox>(200, 8, 150, 100);
    form->Show();

    button->SetCaption("&OK");
    button->SetEnabled(false);
    button->SetBounds(12, 14, 80, 30);
    check->SetChecked(true);
    edit->SetText("640");
    // The maximum goes up before the position, so that 30 lies within the range when it is set.
    bar->SetMax(50);
    bar->SetPosition(30);
    label->SetCaption("Frame &count");
    group->SetCaption("Screen");
    group->SetVisible(false);
    form->SetCaption("Setup");

    auto* qButton = WidgetOf<QPushButton>(*button);
    // WidgetOf casts dynamically and yields null when the peer is of another class, so this also
    // checks the kind of widget.
    ASSERT_NE(qButton, nullptr);
    EXPECT_EQ(qButton->text(), "&OK");
    EXPECT_FALSE(qButton->isEnabled());
    EXPECT_EQ(qButton->geometry(), QRect(12, 14, 80, 30));
    EXPECT_TRUE(WidgetOf<QCheckBox>(*check)->isChecked());
    EXPECT_EQ(WidgetOf<QLineEdit>(*edit)->text(), "640");
    EXPECT_EQ(WidgetOf<QSlider>(*bar)->maximum(), 50);
    EXPECT_EQ(WidgetOf<QSlider>(*bar)->value(), 30);
    // A button's text keeps its "&", which Qt reads as a mnemonic mark, but a label's text must
    // arrive without it: "Frame &count" becomes "Frame count".
    EXPECT_EQ(WidgetOf<QLabel>(*label)->text(), "Frame count");
    EXPECT_EQ(WidgetOf<QGroupBox>(*group)->title(), "Screen");
    // isHidden() asks whether the widget itself was hidden, so a hidden parent could not make this
    // pass.
    EXPECT_TRUE(WidgetOf<QGroupBox>(*group)->isHidden());
    QWidget* window = backend.PeerWidget(*form);
    EXPECT_EQ(window->windowTitle(), "Setup");
    EXPECT_TRUE(window->isVisible());
    // The window matches the model's client area, not its outer bounds, which may include a frame.
    EXPECT_EQ(window->size(), QSize(form->ClientWidth(), form->ClientHeight()));
}

// Works the widgets through Qt's own click and slider calls, then checks that the handlers ran and
// that the model's state followed.
TEST_F(PeerMirrorTest, NativeInputRunsTheModelsHandlers) {
    auto* button = Place<TButton>(8, 8, 75, 25);
    auto* check = Place<TCheckBox>(8, 40, 97, 17);
    auto* first = Place<TRadioButton>(8, 60, 100, 17);
    auto* second = Place<TRadioButton>(8, 80, 100, 17);
    auto* bar = Place<TTrackBar>(8, 100, 150, 45);
    int clicks = 0;
    int checkClicks = 0;
    int barChanges = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    check->OnClick = [&](TObject*) { ++checkClicks; };
    bar->OnChange = [&](TObject*) { ++barChanges; };
    // Starts with the first radio button checked, so that the click on the second has something to
    // clear.
    first->SetChecked(true);
    form->Show();

    WidgetOf<QPushButton>(*button)->click();
    WidgetOf<QCheckBox>(*check)->click();
    WidgetOf<QRadioButton>(*second)->click();
    // Moves the slider by one page as a user's click on the groove would; the size of the step is
    // not assumed, only that the model ends at the same value.
    WidgetOf<QSlider>(*bar)->triggerAction(QAbstractSlider::SliderPageStepAdd);

    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(checkClicks, 1);
    EXPECT_TRUE(second->Checked());
    EXPECT_FALSE(first->Checked());
    EXPECT_FALSE(WidgetOf<QRadioButton>(*first)->isChecked()) << "the model clears the sibling";
    EXPECT_EQ(bar->Position(), WidgetOf<QSlider>(*bar)->value());
    EXPECT_GT(bar->Position(), 0);
    // One step must give one notification; a value echoed between widget and model would count
    // more.
    EXPECT_EQ(barChanges, 1);
}

// The widgets are made to accept input that the model refuses, and each must then be put back to
// the model's state.
TEST_F(PeerMirrorTest, RefusedInputDoesNotStayOnScreen) {
    auto* check = Place<TCheckBox>(8, 40, 97, 17);
    auto* edit = Place<TEdit>(8, 60, 121, 21);
    auto* radio = Place<TRadioButton>(8, 80, 100, 17);
    check->SetEnabled(false);
    edit->SetText("300");
    edit->SetReadOnly(true);
    radio->SetChecked(true);
    form->Show();

    auto* box = WidgetOf<QCheckBox>(*check);
    box->setEnabled(true); // as if the click slipped through
    box->click();
    auto* line = WidgetOf<QLineEdit>(*edit);
    // Lifts the widget's own guard, so only the model's read-only state is left to reject the
    // inserted digit.
    line->setReadOnly(false);
    line->insert("9");
    WidgetOf<QRadioButton>(*radio)->click(); // a second click on a checked radio button

    EXPECT_FALSE(check->Checked());
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(edit->Text(), "300");
    EXPECT_EQ(line->text(), "300");
    EXPECT_TRUE(radio->Checked());
    EXPECT_TRUE(WidgetOf<QRadioButton>(*radio)->isChecked());
}

// One number passes through three parts: the up-down writes 300 into the edit, the key makes it
// 3005, and the arrow has to start from that typed text to reach 3006.
TEST_F(PeerMirrorTest, TypingAndArrowsReachTheEditAndItsUpDown) {
    auto* edit = Place<TEdit>(8, 8, 60, 21);
    auto* upDown = Place<TUpDown>(68, 8, 16, 21);
    // The range is widened before the position is set, since it must hold 300 now and 3006 later.
    upDown->SetMax(10000);
    upDown->SetAssociate(edit);
    upDown->SetPosition(300);
    std::vector<std::string> changes;
    // Attached after the position is set, so the initial 300 is not among the recorded changes.
    edit->OnChange = [&](TObject*) { changes.push_back(edit->Text()); };
    form->Show();

    auto* line = WidgetOf<QLineEdit>(*edit);
    line->setFocus();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
    QApplication::sendEvent(line, &key);
    WidgetOf<UpDownWidget>(*upDown)->UpButton()->click();

    EXPECT_EQ(changes, (std::vector<std::string>{"3005", "3006"}));
    EXPECT_EQ(line->text(), "3006");
}

// Without capture, a press on the panel goes to the panel in its own coordinates. With the form
// holding the capture, the same press goes to the form, shifted by the panel's origin: 100 + 5 and
// 100 + 6 give 105,106.
TEST_F(PeerMirrorTest, MouseAndKeysReachTheFormAndTheCapture) {
    auto* panel = Place<TPanel>(100, 100, 50, 50);
    std::vector<std::string> events;
    // Any sender other than the form is written as the panel; these two are the only controls with
    // handlers here.
    auto record = [&](const char* what, TObject* sender, int x, int y) {
        events.push_back(std::string(what) + (sender == form ? " form " : " panel ") +
                         std::to_string(x) + "," + std::to_string(y));
    };
    form->OnMouseMove = [&](TObject* s, TShiftState, int x, int y) { record("move", s, x, y); };
    form->OnMouseDown = [&](TObject* s, TMouseButton, TShiftState, int x, int y) {
        record("down", s, x, y);
    };
    panel->OnMouseDown = [&](TObject* s, TMouseButton, TShiftState, int x, int y) {
        record("down", s, x, y);
    };
    WORD key = 0;
    form->OnKeyDown = [&](TObject*, WORD& pressed, TShiftState) { key = pressed; };
    form->Show();

    QWidget* window = backend.PeerWidget(*form);
    QWidget* panelWidget = backend.PeerWidget(*panel);
    SendMouse(*panelWidget, QEvent::MouseButtonPress, QPoint(5, 6));
    SendMouse(*panelWidget, QEvent::MouseButtonRelease, QPoint(5, 6));
    // From here until ReleaseCapture the form receives the mouse even though the events are still
    // sent to the panel's widget.
    SetCapture(form->Handle());
    SendMouse(*panelWidget, QEvent::MouseButtonPress, QPoint(5, 6));
    ReleaseCapture();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window, &press);

    // The form also sees a move to the same point ahead of its press. The panel has no move
    // handler, so a move sent to it would leave no entry.
    EXPECT_EQ(events, (std::vector<std::string>{"down panel 5,6", "move form 105,106",
                                                "down form 105,106"}));
    // The handler must see the Windows key code, not Qt's; the variable starts at 0, so a handler
    // that never ran would show.
    EXPECT_EQ(key, VK_ESCAPE);
}

TEST_F(PeerMirrorTest, TheCloseBoxAsksTheModel) {
    bool allow = false;
    int queries = 0;
    // Reads the flag by reference, so the second close gets the new answer from the same handler.
    form->OnCloseQuery = [&](TObject*, bool& canClose) {
        ++queries;
        canClose = allow;
    };
    form->Show();
    QWidget* window = backend.PeerWidget(*form);

    // A refused close must leave both the window and the application running; only the second one
    // may end them.
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(Application->Terminated());
    allow = true;
    window->close();

    EXPECT_EQ(queries, 2);
    EXPECT_TRUE(Application->Terminated()) << "the main form's close ends the run";
}

} // namespace
} // namespace glimmer::qt::test
