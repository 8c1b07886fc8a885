#pragma once

// Files around the settings dialog's tests: a scratch profile folder for the
// settings file, small movies built in code, the record reset to the defaults
// of a missing settings file, and the saved file read back.

#include "settings/SaverSettings.h"
#include "settings/SettingsPath.h"
#include "support/FreshSettings.h"
#include "support/ScratchFolder.h"
#include "swf/writer/MovieWriter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// A fresh folder, removed with its contents afterwards.
class ConfigScratchFolder : public ScratchFolder {
  public:
    ConfigScratchFolder() : ScratchFolder("glimmer-config-") {}

    std::string operator/(const std::string& name) const { return (Root() / name).string(); }
    std::string Path() const { return Root().string(); }
};

// Points USERPROFILE at a folder for the lifetime of the object.
class ConfigProfileFolder {
  public:
    explicit ConfigProfileFolder(const std::string& folder) {
        if (const char* value = std::getenv("USERPROFILE")) {
            saved_ = value;
        }
        setenv("USERPROFILE", folder.c_str(), 1);
    }
    ~ConfigProfileFolder() {
        if (saved_) {
            setenv("USERPROFILE", saved_->c_str(), 1);
        } else {
            unsetenv("USERPROFILE");
        }
    }
    ConfigProfileFolder(const ConfigProfileFolder&) = delete;
    ConfigProfileFolder& operator=(const ConfigProfileFolder&) = delete;

  private:
    std::optional<std::string> saved_;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The record as a missing settings file leaves it.
inline void ResetSaverSettings() {
    ResetToFreshSettings();
}

// A movie of `frames` frames at 10 frames a second (one frame per preview
// tick); empty when it cannot be written.
inline std::string WriteTestMovie(const std::string& path, int frames) {
    swf::MovieOptions options;
    options.width = 160;
    options.height = 120;
    options.frameRate = 10.0;
    swf::MovieWriter movie(options);
    movie.setBackground({0, 128, 255, 255});
    for (int i = 0; i < frames; ++i) {
        movie.showFrame();
    }
    return movie.writeFile(path) ? path : std::string();
}

inline std::string SettingsFile() {
    return SettingsFilePath().value_or("");
}

// "SECTION/KEY=value" for each value line of the saved settings file, in order.
inline std::vector<std::string> SavedLines() {
    std::vector<std::string> entries;
    std::string section;
    std::istringstream lines(ReadText(SettingsFile()));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
        } else if (line.find('=') != std::string::npos) {
            entries.push_back(section + "/" + line);
        }
    }
    return entries;
}

// The saved value of "SECTION/KEY".
inline std::string Saved(const std::string& key) {
    for (const std::string& entry : SavedLines()) {
        if (entry.rfind(key + "=", 0) == 0) {
            return entry.substr(key.size() + 1);
        }
    }
    return "(missing)";
}
