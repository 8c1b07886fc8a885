#pragma once

// The settings dialog on the headless backend, over a scratch profile folder.

#include "ConfigTestFiles.h"
#include "flash/ShockwaveFlashObjects_OCX.h"
#include "forms/Config.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <string>

class ConfigFormTest : public ::testing::Test {
  protected:
    ConfigFormTest() { ResetSaverSettings(); }
    ~ConfigFormTest() override { ConfigForm = nullptr; }

    std::string Movie(const std::string& name, int frames) {
        const std::string path = WriteTestMovie(folder / name, frames);
        EXPECT_FALSE(path.empty()) << name;
        return path;
    }

    // Creates the dialog as the main form with the record as it stands.
    TConfigForm& Open() {
        Application->CreateForm(ConfigForm);
        return *ConfigForm;
    }

    // Opens on a movie of `frames` frames that starts playing.
    TConfigForm& OpenPlaying(int frames) {
        SaverSettings.ImageFile = Movie("start.swf", frames);
        return Open();
    }

    ConfigScratchFolder folder;
    ConfigProfileFolder profile{folder.Path()};
    glimmer::headless::HeadlessBackend backend;
    glimmer::ApplicationScope app{backend};
};
