/*
 * Gives the tests a control whose time is simulated, so seconds of playback cost no waiting. A
 * test typically writes a movie, passes the returned path to SetMovie, moves the clock with
 * RunUntil and then reads the control, or its peer on the backend. All of them share the one
 * backend, which holds the clock and records what the control asked for.
 */
#pragma once

// A form with one movie control on the headless backend, and movies written to
// a scratch folder of the test's own.

#include "flash/ShockwaveFlashObjects_OCX.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/headless/HeadlessBackend.h"
#include "swf/writer/MovieWriter.h"
#include "swf/writer/ShapeBuilder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <system_error>
#include <unistd.h>

constexpr swf::Rgba kStageBlue{0, 0, 255, 255};
constexpr swf::Rgba kShapeRed{255, 0, 0, 255};

// A movie of `frames` frames on a blue stage of 100 x 50 pixels with a red
// rectangle over its left half.
struct MovieTiming {
    // With the defaults a frame lasts 100 ms and the whole movie half a second.
    int frames = 5;
    double frameRate = 10.0;
};

class FlashTest : public ::testing::Test {
  protected:
    FlashTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep parallel runs apart. A parameterised test has slashes
        // in its names, which makes the path several levels deep, so create_directories is needed
        // below.
        scratch_ = std::filesystem::temp_directory_path() /
                   ("glimmer-flash-" + std::to_string(::getpid()) + "-" + info->test_suite_name() +
                    "-" + info->name());
        std::filesystem::remove_all(scratch_);
        std::filesystem::create_directories(scratch_);
        flash->SetParent(form);
        flash->SetBounds(0, 0, 200, 200);
        form->HandleNeeded();
    }

    ~FlashTest() override {
        std::error_code ignored;
        // The error_code overload reports a failure instead of throwing, since an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(scratch_, ignored);
    }

    std::string WriteMovie(const std::string& name, const MovieTiming& timing = {}) {
        swf::MovieOptions options;
        options.width = 100;
        options.height = 50;
        options.frameRate = timing.frameRate;
        swf::MovieWriter writer(options);
        writer.setBackground(kStageBlue);
        // Shape coordinates are in twips, 20 to a pixel, so 50 * 20 makes a side of 50 pixels.
        const std::uint16_t shape =
            writer.defineShape(swf::solidRectangle(swf::Rect{0, 50 * 20, 0, 50 * 20}, kShapeRed));
        writer.place(shape, 1);
        // The shape stays on the display list once placed, so every frame shows the same picture.
        for (int frame = 0; frame < timing.frames; ++frame) {
            writer.showFrame();
        }
        const std::filesystem::path path = scratch_ / name;
        EXPECT_TRUE(writer.writeFile(path));
        return path.string();
    }

    std::string WriteFile(const std::string& name, const std::string& contents) {
        const std::filesystem::path path = scratch_ / name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        std::fwrite(contents.data(), 1, contents.size(), file);
        std::fclose(file);
        return path.string();
    }

    const std::filesystem::path& Scratch() const { return scratch_; }

    // Moves the virtual clock to `ms` after the test started.
    void RunUntil(glimmer::headless::VirtualClock::Millis ms) {
        // RunFor takes a span, not a time: after RunUntil(300), RunUntil(400) runs 100 ms.
        backend.RunFor(ms - backend.Now());
    }

    int Invalidations() const { return backend.PeerOf(*flash)->invalidations; }

    // Declaration order matters: the scope takes the backend, and the form is created from
    // Application once the scope exists. Destruction runs the other way round.
    glimmer::headless::HeadlessBackend backend;
    glimmer::ApplicationScope app{backend};
    TForm* form = TForm::Create<TForm>(Application);
    TShockwaveFlash* flash = new TShockwaveFlash(form);

  private:
    std::filesystem::path scratch_;
};
