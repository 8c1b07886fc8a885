// The movie control on the Qt backend, offscreen: its widget shows the movie's
// pixels, its frames move on Qt's own timers, and it hands the user's clicks
// and keys to the movie.

#include "flash/ShockwaveFlashObjects_OCX.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtTestSupport.h"
#include "support/FieldMovie.h"
#include "swf/writer/MovieWriter.h"
#include "swf/writer/ShapeBuilder.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

using glimmer::qt::test::WaitUntil;

// "offscreen" names the Qt platform that draws into memory, so the tests need no display.
glimmer::QtBackend& OffscreenBackend() {
    return glimmer::qt::test::SharedBackend("offscreen");
}

// A blue 100 x 50 stage with a red square over its left half, at 10 frames per second.
std::string WriteMovie(const std::filesystem::path& path, int frames) {
    swf::MovieOptions options;
    options.width = 100;
    options.height = 50;
    options.frameRate = 10.0;
    swf::MovieWriter writer(options);
    writer.setBackground(swf::Rgba{0, 0, 255, 255});
    // SWF measures shapes in twips, 20 to the pixel, so 50 * 20 is 50 pixels: the stage's full
    // height and half its width.
    const std::uint16_t shape = writer.defineShape(
        swf::solidRectangle(swf::Rect{0, 50 * 20, 0, 50 * 20}, swf::Rgba{255, 0, 0, 255}));
    writer.place(shape, 1);
    // A placed shape stays on the display list until it is removed, so one place call before the
    // loop puts the square into every frame.
    for (int frame = 0; frame < frames; ++frame) {
        writer.showFrame();
    }
    // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile in a
    // function that returns a string.
    EXPECT_TRUE(writer.writeFile(path));
    return path.string();
}

class FlashQtTest : public ::testing::Test {
  protected:
    // The positions of pixels and clicks in the tests are worked out from this 200 x 200 size;
    // change them together.
    FlashQtTest() {
        std::filesystem::create_directories(scratch_);
        form->SetBounds(0, 0, 240, 240);
        flash->SetParent(form);
        flash->SetBounds(20, 20, 200, 200);
    }
    ~FlashQtTest() override {
        // The control was created with the form as its owner and is not deleted separately. The
        // destructor's body runs before the members are destroyed, so the form goes while the
        // application scope still stands.
        delete form;
        QCoreApplication::processEvents();
        std::filesystem::remove_all(scratch_);
    }

    // Members are built in this order and the later ones need the earlier: the scope takes the
    // backend, the form is created through Application, and the control takes the form.
    glimmer::QtBackend& backend = OffscreenBackend();
    glimmer::ApplicationScope app{backend};
    // The process number keeps test programs that run side by side out of each other's folder.
    std::filesystem::path scratch_ =
        std::filesystem::temp_directory_path() / ("glimmer-flash-qt-" + std::to_string(::getpid()));
    TForm* form = TForm::Create<TForm>(Application);
    TShockwaveFlash* flash = new TShockwaveFlash(form);
};

TEST_F(FlashQtTest, WidgetShowsTheMoviesPixels) {
    flash->SetMovie(WriteMovie(scratch_ / "paint.swf", 5));
    form->Show();
    QWidget* widget = backend.PeerWidget(*flash);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return widget->isVisible(); }, 10000));

    // Show all: the stage doubles to 200 x 100 in rows 50 to 149.
    const QImage image = widget->grab().toImage();
    // The coordinates below count on one image pixel per widget pixel, so another width ends the
    // test here.
    ASSERT_EQ(image.width(), 200);
    // Doubled, the red square fills columns 0 to 99, so column 25 is red and column 150 is bare
    // stage. Row 10 lies above the stage, which begins at row 50.
    EXPECT_EQ(image.pixel(25, 100), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(150, 100), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(100, 10), qRgb(0, 0, 255)) << "the movie's colour outside the stage";
}

TEST_F(FlashQtTest, FramesMoveOnTheBackendsTimers) {
    flash->SetMovie(WriteMovie(scratch_ / "move.swf", 5));
    form->Show();
    // Five frames at 10 per second take about half a second; the limit is far larger so that a
    // slow machine does not fail the test.
    EXPECT_TRUE(WaitUntil([&] { return !flash->Playing(); }, 10000));
    EXPECT_EQ(flash->FrameNum(), 4);
}

TEST_F(FlashQtTest, ClicksAndKeysReachTheMovie) {
    const std::filesystem::path movie = scratch_ / "field.swf";
    ASSERT_TRUE(WriteFieldMovie(movie));
    // A looping movie does not halt at its last frame, so the halt awaited at the end has to come
    // from the movie's answer to the input.
    flash->SetLoop(true);
    flash->SetMovie(movie.string());
    form->Show();
    QWidget* widget = backend.PeerWidget(*flash);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return widget->isVisible(); }, 10000));
    EXPECT_EQ(widget->focusPolicy(), Qt::StrongFocus);

    // The field is the stage's left half: rows 50 to 149, columns 0 to 99.
    const QPointF onTheField(40, 100);
    // The click comes before the keys so that they have a field to go to. In Qt a release still
    // names its button but no longer lists it among those held down, hence the NoButton.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, onTheField, widget->mapToGlobal(onTheField), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &click);
    }
    for (const auto& [key, text] : {std::pair{Qt::Key_H, "h"}, std::pair{Qt::Key_I, "i"}}) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, QString::fromLatin1(text));
            QApplication::sendEvent(widget, &event);
        }
    }
    EXPECT_TRUE(WaitUntil([&] { return !flash->Playing(); }, 10000));
}

} // namespace
