#pragma once

#include "platform/Application.h"
#include "platform/headless/HeadlessBackend.h"
#include "settings/HostWindow.h"
#include "settings/SaverSettings.h"
#include "settings/SettingsPath.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

// A headless application whose profile folder is a fresh temporary folder, with
// the process-wide records back at their zero start.
class SettingsFixture : public ::testing::Test {
  protected:
    SettingsFixture() {
        environment.Set("USERPROFILE", profile.Path().string());
        SaverSettings = TSaverSettings{};
        PreviewState = TPreviewState{};
        HostWindow = THostWindow{};
    }
    ~SettingsFixture() override {
        SaverSettings = TSaverSettings{};
        PreviewState = TPreviewState{};
        HostWindow = THostWindow{};
    }

    // Where this test program's settings file lives: named after the program.
    std::filesystem::path SettingsFile() const { return SettingsFilePath().value(); }

    void RemoveEveryProfileFolder() {
        environment.Unset("USERPROFILE");
        environment.Unset("XDG_CONFIG_HOME");
        environment.Unset("HOME");
    }

    TempFolder profile;
    ScopedEnvironment environment;
    glimmer::headless::HeadlessBackend backend;
    glimmer::ApplicationScope app{backend};
};
