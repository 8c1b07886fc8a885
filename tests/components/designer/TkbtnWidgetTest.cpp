/*
 * Exercises the Qt widget that wraps the button for the designer, comparing grabbed images with
 * the button's own colours. Events and property setters act on the widget, and each following grab
 * shows their effect. The file has its own main because a QApplication must exist before any
 * widget is constructed, and the fixture holds one as a member.
 */
#include "components/designer/TkbtnWidget.h"

#include "components/designer/TkbtnPlugin.h"
#include "platform/Graphics.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Pixels read from a Format_RGB32 image have alpha 255, so the expected colour gets the same alpha
// before the two are compared.
QRgb Opaque(TColor color) {
    return ColorToArgb(color) | 0xFF000000u;
}

class TkbtnWidgetTest : public ::testing::Test {
  protected:
    TkbtnWidgetTest() {
        widget.resize(60, 30);
        QPixmap green(2, 2);
        green.fill(QColor(0, 255, 0));
        widget.setPicture(green);
    }

    // grab() renders the widget without it being shown, so every call reflects the current state.
    QImage Shot() { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Qt wants both the button that caused the event and the buttons held after it: on a press
    // that is the button itself, on a release none. The position stays at (5, 5), inside the
    // widget.
    void Mouse(QEvent::Type type, Qt::MouseButton button) {
        QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), button,
                          type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so the event may live on the stack and the next
        // Shot() sees its effect.
        QApplication::sendEvent(&widget, &event);
    }

    TTkBtnWidget widget;
};

TEST_F(TkbtnWidgetTest, ShowsTheButtonsOwnPainting) {
    const QImage shot = Shot();
    EXPECT_EQ(shot.pixel(0, 0), Opaque(clBtnHighlight));
    EXPECT_EQ(shot.pixel(59, 29), Opaque(clBtnShadow));
    EXPECT_EQ(shot.pixel(10, 10), qRgb(0, 255, 0)) << "the picture under the bevel";
}

TEST_F(TkbtnWidgetTest, TheLeftButtonSinksTheBevel) {
    struct Step {
        QEvent::Type type;
        Qt::MouseButton button;
        TColor topLeft;
    };
    // The steps build on each other: the right release in the third row happens while the left
    // button is down and must leave the bevel sunk.
    const Step steps[] = {
        {QEvent::MouseButtonPress, Qt::RightButton, clBtnHighlight},
        {QEvent::MouseButtonPress, Qt::LeftButton, clBtnShadow},
        {QEvent::MouseButtonRelease, Qt::RightButton, clBtnShadow},
        {QEvent::MouseButtonRelease, Qt::LeftButton, clBtnHighlight},
    };
    for (const Step& step : steps) {
        Mouse(step.type, step.button);
        EXPECT_EQ(Shot().pixel(0, 0), Opaque(step.topLeft)) << step.type << " " << step.button;
    }
}

TEST_F(TkbtnWidgetTest, PropertiesReachTheButton) {
    widget.setCaption("OK");
    widget.setAlignment(TTkBtnWidget::RightJustify);
    // The negative width is stored as 0, so the corner pixel below belongs to the picture and not
    // to a bevel.
    widget.setBevelWidth(-3);
    EXPECT_EQ(widget.caption(), "OK");
    EXPECT_EQ(widget.alignment(), TTkBtnWidget::RightJustify);
    EXPECT_EQ(widget.bevelWidth(), 0) << "a negative width draws no bevel";
    EXPECT_EQ(Shot().pixel(0, 0), qRgb(0, 255, 0));
    // A null pixmap removes the picture.
    widget.setPicture(QPixmap());
    EXPECT_EQ(Shot().pixel(10, 3), Opaque(clBtnFace)) << "without a picture: the panel's face";
}

TEST(TkbtnPluginTest, OffersTheWidgetInTheSamplesGroup) {
    TTkBtnPlugin plugin;
    EXPECT_EQ(plugin.group(), "Samples");
    EXPECT_EQ(plugin.name(), "TTkBtnWidget");
    EXPECT_TRUE(plugin.domXml().contains("class=\"TTkBtnWidget\""));
    // Without a parent the widget is owned by this pointer alone.
    std::unique_ptr<QWidget> made(plugin.createWidget(nullptr));
    ASSERT_NE(qobject_cast<TTkBtnWidget*>(made.get()), nullptr);
    EXPECT_EQ(made->size(), QSize(75, 25));
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before that. A value already present in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
