#pragma once

// What the viewer's tests share: a headless application, the process-wide
// records reset to a fresh start, a scratch folder and movies written into it.

#include "flash/ShockwaveFlashObjects_OCX.h"
#include "forms/View.h"
#include "platform/Application.h"
#include "platform/Timer.h"
#include "platform/headless/HeadlessBackend.h"
#include "settings/HostWindow.h"
#include "settings/SaverSettings.h"
#include "support/FreshSettings.h"
#include "support/ScratchFolder.h"
#include "swf/writer/MovieWriter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>

// A fresh folder for one test, removed with everything in it afterwards.
class ViewScratchFolder : public ScratchFolder {
  public:
    ViewScratchFolder() : ScratchFolder("glimmer-view-") {}

    // The folder with its trailing separator, as the playlist stores it.
    std::string Prefix() const { return Root().string() + "/"; }
    std::string operator/(const std::string& name) const { return Prefix() + name; }

    void WriteText(const std::string& name, const std::string& text) const {
        std::ofstream(Root() / name, std::ios::binary) << text;
    }
    void MakeFolder(const std::string& name) const {
        std::filesystem::create_directory(Root() / name);
    }
};

// How fast a test movie runs by itself.
enum class MoviePace {
    Moving, // 10 frames a second
    Frozen, // one frame per 100 s: it stands still for the whole of a test
};

// Writes a movie of `frames` empty frames.
inline void WriteMovie(const std::string& path, int frames, MoviePace pace) {
    swf::MovieOptions options;
    options.frameRate = pace == MoviePace::Moving ? 10.0 : 0.0;
    swf::MovieWriter movie(options);
    for (int i = 0; i < frames; ++i) {
        movie.showFrame();
    }
    ASSERT_TRUE(movie.writeFile(path)) << path;
}

// The settings of a run as a fresh settings file gives them.
inline void ResetViewerRecords() {
    ResetToFreshSettings();
    for (std::string& entry : SaverSettings.Playlist) {
        entry.clear();
    }
    SaverSettings.PlaylistCount = 0;
    SaverSettings.PlaylistIndex = 0;
    PreviewState = TPreviewState{};
    HostWindow = THostWindow{};
    ViewForm = nullptr;
}

// Left, top, width and height, as the form library's Bounds gives them.
inline TRect RectOfSize(int left, int top, int width, int height) {
    return Rect(left, top, left + width, top + height);
}

// One run of the program: a headless backend on a 1024 x 768 screen with the
// pointer in the middle, and the application over it.
struct ViewerRun {
    ViewerRun() {
        backend.SetScreenSize(1024, 768);
        backend.SetCursorPos(TPoint{512, 384});
    }
    glimmer::headless::HeadlessBackend backend;
    glimmer::ApplicationScope app{backend};
};

class ViewTest : public ::testing::Test {
  protected:
    ViewTest() { NewRun(); }
    ~ViewTest() override {
        run_.reset();
        ResetViewerRecords();
    }

    // Ends the current run and starts a fresh one with fresh records: one
    // case of a table.
    void NewRun() {
        run_.reset();
        ResetViewerRecords();
        run_ = std::make_unique<ViewerRun>();
    }

    glimmer::headless::HeadlessBackend& Backend() { return run_->backend; }

    TViewForm& CreateViewer() {
        Application->CreateForm(ViewForm);
        return *ViewForm;
    }

    // Creates the viewer and shows it, as the application's loop does first.
    TViewForm& StartViewer() {
        TViewForm& form = CreateViewer();
        form.Show();
        return form;
    }

    // Picks the play-mode flags: loop, sequential, random.
    static void UseModes(bool loop, bool sequential, bool random) {
        SaverSettings.PlayLoop = loop;
        SaverSettings.PlaySequential = sequential;
        SaverSettings.PlayRandom = random;
    }

    static bool Ended() { return Application->Terminated(); }

    ViewScratchFolder folder;

  private:
    std::unique_ptr<ViewerRun> run_;
};
