#pragma once

// The only code that touches the settings file.

// The box shown when the settings file has no location.
inline constexpr const char* ProfileMissingText = "USERPROFILE is not founded";
inline constexpr const char* ProfileMissingCaption = "INI File Load Error";

// Fills the nine stored fields of SaverSettings from the settings file, each
// missing or unreadable value taking its default. False, reading nothing, when
// the file has no location; a missing file is no failure.
bool LoadSettings();

// Writes the nine stored fields of SaverSettings into the settings file in
// one step. When the file has no location it shows the start-up failure box
// and writes nothing. Raises EIniFileException naming the file when it cannot
// be written; the file is then left as it was.
void SaveSettings();
