#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Where the settings file lives: a file named after the module, with the
// extension ".INI", in the user's profile folder.

// The separators of the path rule. The Windows build follows the system's own
// rule ("\" and ":"); everywhere else "/" is the only separator.
enum class PathStyle { Windows, Posix };

#ifdef _WIN32
inline constexpr PathStyle NativePathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle NativePathStyle = PathStyle::Posix;
#endif

// Looks an environment variable up: nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The folder that holds the settings file. "USERPROFILE" is used whenever it
// is set, even empty. On other systems than Windows the XDG configuration
// folder follows ("XDG_CONFIG_HOME", else "$HOME/.config"), each only when
// not empty. Nothing when none of them is available.
std::optional<std::string> ProfileFolder(const EnvironmentLookup& environment, PathStyle style);

// The module's file name with its extension changed to ".INI": the extension
// runs from the last "." after the last separator; without one ".INI" is
// appended. The folders of the module are dropped.
std::string SettingsFileName(std::string_view modulePath, PathStyle style);

// The folder, a separator unless it already ends in one, and the file name.
std::string JoinSettingsPath(std::string_view folder, std::string_view fileName, PathStyle style);

// The settings file of this process: nothing when no profile folder is
// available ("USERPROFILE is not founded").
std::optional<std::string> SettingsFilePath();
