/*
 * Works out the path of the settings file by joining a per-user folder to a name derived from the
 * executable. The helpers take the path style, and ProfileFolder also the environment lookup, as
 * arguments; only SettingsFilePath binds them to the real process. A missing folder is passed on
 * as an empty optional, so callers must test the result before using it.
 */
#include "settings/SettingsPath.h"

#include "platform/Application.h"

#include <cstdlib>

namespace {

bool IsSeparator(char c, PathStyle style) {
    return style == PathStyle::Windows ? (c == '\\' || c == ':') : c == '/';
}

char FolderSeparator(PathStyle style) {
    return style == PathStyle::Windows ? '\\' : '/';
}

std::size_t AfterLastSeparator(std::string_view path, PathStyle style) {
    // Counting one past the character lets the unsigned index stop at 0, which also means "no
    // separator". In Windows style "C:app.exe" gives 2.
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1], style)) {
            return i;
        }
    }
    return 0;
}

std::optional<std::string> NonEmpty(std::optional<std::string> value) {
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

} // namespace

std::optional<std::string> ProfileFolder(const EnvironmentLookup& environment, PathStyle style) {
    // Not passed through NonEmpty, unlike the variables below: an empty value is accepted here,
    // and JoinSettingsPath then puts a separator before the file name.
    if (auto profile = environment("USERPROFILE")) {
        return profile;
    }
    if (style == PathStyle::Windows) {
        return std::nullopt;
    }
    if (auto config = NonEmpty(environment("XDG_CONFIG_HOME"))) {
        return config;
    }
    if (auto home = NonEmpty(environment("HOME"))) {
        return JoinSettingsPath(*home, ".config", style);
    }
    return std::nullopt;
}

std::string SettingsFileName(std::string_view modulePath, PathStyle style) {
    std::string_view name = modulePath.substr(AfterLastSeparator(modulePath, style));
    auto dot = name.rfind('.');
    // Without a dot, rfind gives npos and substr keeps the whole name. Only the last extension
    // goes: "a.b.exe" becomes "a.b.INI".
    std::string result(name.substr(0, dot));
    result += ".INI";
    return result;
}

std::string JoinSettingsPath(std::string_view folder, std::string_view fileName, PathStyle style) {
    std::string path(folder);
    // Only the folder separator counts here, not ":", so the Windows folder "C:" becomes "C:\"
    // before the name is added.
    if (path.empty() || path.back() != FolderSeparator(style)) {
        path += FolderSeparator(style);
    }
    path += fileName;
    return path;
}

std::optional<std::string> SettingsFilePath() {
    auto folder = ProfileFolder(ProcessEnvironment, NativePathStyle);
    if (!folder) {
        return std::nullopt;
    }
    return JoinSettingsPath(*folder, SettingsFileName(Application->ExeName(), NativePathStyle),
                            NativePathStyle);
}
