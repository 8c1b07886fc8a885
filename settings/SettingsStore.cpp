/*
 * Copies the stored settings between SaverSettings and the INI file. Both entry points find the
 * path first and build a TIniFile that lives for that one call. LoadFrom and SaveTo must use the
 * same section and key names, or a saved value would come back as its default. Saving writes the
 * fields as they stand, so LoadSettings has to come first if the stored values are to survive.
 */
#include "settings/SettingsStore.h"

#include "platform/Application.h"
#include "settings/IniFile.h"
#include "settings/SaverSettings.h"
#include "settings/SettingsPath.h"

namespace {

// Overwrites each stored field whatever it held before; the last argument of each read is the
// default. The playlist fields are left alone.
void LoadFrom(TIniFile& ini, TSaverSettings& settings) {
    settings.FullScreen = ini.ReadBool("SCREEN", "FULL_SCREEN", false);
    settings.ScreenWidth = ini.ReadInteger("SCREEN", "WIDTH", 640);
    settings.ScreenHeight = ini.ReadInteger("SCREEN", "HEIGHT", 480);
    settings.ImageFile = ini.ReadString("FILE", "IMAGE_FILE", "");
    settings.HighQuality = ini.ReadBool("FLASH", "HIGH_QUALITY", true);
    settings.PlayLoop = ini.ReadBool("PLAY_MODE", "LOOP", true);
    settings.PlaySequential = ini.ReadBool("PLAY_MODE", "SEQUENTIAL", false);
    settings.PlayRandom = ini.ReadBool("PLAY_MODE", "RANDOM", false);
    settings.TimeOut = ini.ReadInteger("TIMER", "TIME_OUT", 300);
}

// The order of the writes gives a new file its section order.
void SaveTo(TIniFile& ini, const TSaverSettings& settings) {
    ini.WriteBool("SCREEN", "FULL_SCREEN", settings.FullScreen);
    ini.WriteInteger("SCREEN", "WIDTH", settings.ScreenWidth);
    ini.WriteInteger("SCREEN", "HEIGHT", settings.ScreenHeight);
    // A line break in the path raises here, before UpdateFile, so the file on disk keeps its old
    // contents.
    ini.WriteString("FILE", "IMAGE_FILE", settings.ImageFile);
    ini.WriteBool("FLASH", "HIGH_QUALITY", settings.HighQuality);
    ini.WriteBool("PLAY_MODE", "LOOP", settings.PlayLoop);
    ini.WriteBool("PLAY_MODE", "SEQUENTIAL", settings.PlaySequential);
    ini.WriteBool("PLAY_MODE", "RANDOM", settings.PlayRandom);
    ini.WriteInteger("TIMER", "TIME_OUT", settings.TimeOut);
    // The writes above are only collected; without this call they would vanish with the TIniFile.
    ini.UpdateFile();
}

} // namespace

bool LoadSettings() {
    auto path = SettingsFilePath();
    if (!path) {
        return false;
    }
    TIniFile ini(*path);
    LoadFrom(ini, SaverSettings);
    return true;
}

void SaveSettings() {
    auto path = SettingsFilePath();
    if (!path) {
        Application->MessageBox(ProfileMissingText, ProfileMissingCaption, MB_OK | MB_ICONERROR);
        return;
    }
    TIniFile ini(*path);
    SaveTo(ini, SaverSettings);
}
