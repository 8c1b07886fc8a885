// The settings dialog on the Qt backend (offscreen): typing, arrows, check
// boxes, radio buttons, the slider and the buttons of the real widgets reach
// the dialog's handlers and the record, and OK saves what they set.

#include "flash/ShockwaveFlashObjects_OCX.h"
#include "forms/Config.h"
#include "forms/ConfigTestFiles.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtTestSupport.h"
#include "platform/qt/UpDownWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Drives the settings dialog through its real Qt widgets on one shared offscreen backend. Each
// test gets an application scope, a scratch folder and a reset record of its own; OpenShown then
// chooses a movie, creates the dialog and shows it. WidgetOf finds the widget behind a dialog
// control, and clicks or events sent to that widget run the dialog's handlers before the call
// returns. The effects are read from SaverSettings, from the controls and, after OK, from the
// saved profile.
glimmer::QtBackend& OffscreenBackend() {
    return glimmer::qt::test::SharedBackend("offscreen");
}

class ConfigQtTest : public ::testing::Test {
  protected:
    ConfigQtTest() { ResetSaverSettings(); }
    // This body runs before the members are destroyed, so the global pointer is cleared before the
    // application scope goes.
    ~ConfigQtTest() override { ConfigForm = nullptr; }

    // Gives null after recording a failure if the control has no widget or one of another class.
    // It uses EXPECT because ASSERT cannot be used in a function that returns a value.
    template <class W> W* WidgetOf(const TControl& control) {
        auto* widget = dynamic_cast<W*>(backend.PeerWidget(control));
        EXPECT_NE(widget, nullptr) << control.Name();
        return widget;
    }

    // Line edits take the text an event carries, so the key code can stay unknown. A press for
    // each character is enough.
    void Type(QWidget& widget, const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&widget, &press);
        }
    }

    void Mouse(QWidget& widget, QEvent::Type type, QPoint at) {
        // Qt reports the button that caused the event apart from those still held. A move has no
        // cause but the left button is held, which makes it a drag; a release has a cause and
        // nothing held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }

    TConfigForm& OpenShown() {
        // The movie is chosen before the form is created, so that the dialog opens with it loaded
        // and the slider gets its 50 frames.
        SaverSettings.ImageFile = WriteTestMovie(folder / "movie.swf", 50);
        Application->CreateForm(ConfigForm);
        ConfigForm->Show();
        return *ConfigForm;
    }

    ConfigScratchFolder folder;
    // Built from the folder's path, so it must be declared after the folder; likewise the
    // application scope comes after the backend it runs on.
    ConfigProfileFolder profile{folder.Path()};
    glimmer::QtBackend& backend = OffscreenBackend();
    glimmer::ApplicationScope app{backend};
};

TEST_F(ConfigQtTest, TypingAndArrowsStoreTheNumbers) {
    TConfigForm& form = OpenShown();
    auto* width = WidgetOf<QLineEdit>(*form.Width_Edit);
    EXPECT_EQ(width->text(), "640");
    width->setFocus();
    // Selecting the old text lets the first digit replace 640; otherwise the digits would be added
    // to it.
    width->selectAll();
    Type(*width, "1280");
    // The record follows the typing at once, while the profile is checked only after OK.
    EXPECT_EQ(SaverSettings.ScreenWidth, 1280);

    WidgetOf<glimmer::qt::UpDownWidget>(*form.Height_UpDown)->UpButton()->click();
    EXPECT_EQ(WidgetOf<QLineEdit>(*form.Height_Edit)->text(), "481");
    EXPECT_EQ(SaverSettings.ScreenHeight, 481);
    WidgetOf<glimmer::qt::UpDownWidget>(*form.Timer_UpDown)->DownButton()->click();
    EXPECT_EQ(SaverSettings.TimeOut, 299);

    WidgetOf<QPushButton>(*form.OK_Button)->click();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Saved("SCREEN/WIDTH"), "1280");
    EXPECT_EQ(Saved("SCREEN/HEIGHT"), "481");
    EXPECT_EQ(Saved("TIMER/TIME_OUT"), "299");
}

TEST_F(ConfigQtTest, TheDialogOpensWithTheFocusOnOkSoSpacePressesIt) {
    TConfigForm& form = OpenShown();
    QWidget* window = backend.PeerWidget(form);
    ASSERT_NE(window, nullptr);
    // The window is asked for its own focus widget, which it knows even when it is not the active
    // window.
    QWidget* focused = window->focusWidget();
    ASSERT_EQ(focused, WidgetOf<QPushButton>(*form.OK_Button))
        << "focus on " << (focused != nullptr ? focused->metaObject()->className() : "nothing");
    // Space on a check box would toggle it, so an unchanged setting confirms that the key went to
    // the button.
    const bool highQuality = SaverSettings.HighQuality;

    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    // A Qt button clicks when the space bar is released, so the press alone would not close the
    // dialog.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(focused, &press);
    QApplication::sendEvent(focused, &release);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(SaverSettings.HighQuality, highQuality);
}

TEST_F(ConfigQtTest, CheckBoxesAndRadioButtonsSwitchTheDialog) {
    TConfigForm& form = OpenShown();
    WidgetOf<QCheckBox>(*form.FullScreen_CheckBox)->click();
    EXPECT_TRUE(SaverSettings.FullScreen);
    EXPECT_FALSE(WidgetOf<QLineEdit>(*form.Width_Edit)->isEnabled());
    EXPECT_FALSE(WidgetOf<QLineEdit>(*form.Height_Edit)->isEnabled());
    WidgetOf<glimmer::qt::UpDownWidget>(*form.Width_UpDown)->UpButton()->click();
    EXPECT_EQ(SaverSettings.ScreenWidth, 641) << "the arrows of a disabled edit still work";

    WidgetOf<QCheckBox>(*form.HighQuality_CheckBox)->click();
    EXPECT_FALSE(SaverSettings.HighQuality);
    EXPECT_EQ(form.ShockwaveFlash1->Quality(), ShockwaveFlashObjects::QualityLow);

    WidgetOf<QRadioButton>(*form.Random_RadioButton)->click();
    EXPECT_TRUE(SaverSettings.PlayRandom);
    EXPECT_FALSE(SaverSettings.PlayLoop);
    EXPECT_FALSE(WidgetOf<QRadioButton>(*form.Loop_RadioButton)->isChecked());
}

TEST_F(ConfigQtTest, PausingAndDraggingTheSliderSeeks) {
    TConfigForm& form = OpenShown();
    auto* pause = WidgetOf<QPushButton>(*form.Pause_Button);
    ASSERT_TRUE(pause->isEnabled());
    // Pausing first keeps the movie from advancing by itself, so its frame can be compared with
    // the slider.
    pause->click();
    EXPECT_EQ(pause->text(), "Continue");
    EXPECT_FALSE(form.ShockwaveFlash1->Playing());

    auto* slider = WidgetOf<QSlider>(*form.Frame_TrackBar);
    EXPECT_EQ(slider->maximum(), 50);
    const int y = slider->height() / 2;
    Mouse(*slider, QEvent::MouseButtonPress, QPoint(3, y));
    // The drag goes from the left end to three quarters of the width in steps of 20 pixels, like a
    // hand-made one.
    for (int x = 3; x <= slider->width() * 3 / 4; x += 20) {
        Mouse(*slider, QEvent::MouseMove, QPoint(x, y));
    }
    Mouse(*slider, QEvent::MouseButtonRelease, QPoint(slider->width() * 3 / 4, y));

    // Three quarters of 50 is about 37. The bound is looser because the handle's size and margins
    // depend on the widget style.
    EXPECT_GT(form.Frame_TrackBar->Position(), 20);
    EXPECT_EQ(form.Frame_TrackBar->Position(), slider->value());
    EXPECT_EQ(form.ShockwaveFlash1->FrameNum(), form.Frame_TrackBar->Position());
}

} // namespace
