/*
 * Checks how the path of the settings file is built: a folder chosen from environment variables,
 * and a file name derived from the program's own path. The environment is passed in as a lookup
 * function and the path style as an argument, so Windows rules are tested on any platform and the
 * real environment is never read.
 */
#include "settings/SettingsPath.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using Environment = std::map<std::string, std::string>;

EnvironmentLookup LookupIn(const Environment& environment) {
    // Holds a reference, so the map must outlive the returned function. A variable set to "" comes
    // back as an empty string and an absent one as nullopt, a difference the folder rules depend
    // on.
    return [&environment](const char* name) -> std::optional<std::string> {
        auto found = environment.find(name);
        if (found == environment.end()) {
            return std::nullopt;
        }
        return found->second;
    };
}

struct FolderCase {
    const char* what;
    Environment environment;
    // Holds nullopt when no folder can be found, which is not the same as an empty folder name.
    std::optional<std::string> expected;
};

class ProfileFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(ProfileFolderTest, PicksTheFirstAvailableFolder) {
    const auto& param = GetParam();
    EXPECT_EQ(ProfileFolder(LookupIn(param.environment), PathStyle::Posix), param.expected)
        << param.what;
}

// An empty USERPROFILE still wins, while an empty XDG_CONFIG_HOME or HOME is passed over. The XDG
// folder is used as it stands; HOME gets .config appended, with no doubled slash for "/h/".
INSTANTIATE_TEST_SUITE_P(
    Posix, ProfileFolderTest,
    testing::Values(
        FolderCase{"profile first",
                   {{"USERPROFILE", "/p"}, {"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}},
                   "/p"},
        FolderCase{"an empty profile still counts", {{"USERPROFILE", ""}, {"HOME", "/h"}}, ""},
        FolderCase{"XDG next", {{"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, "/x"},
        FolderCase{"empty XDG is unset", {{"XDG_CONFIG_HOME", ""}, {"HOME", "/h"}}, "/h/.config"},
        FolderCase{"home last", {{"HOME", "/h/"}}, "/h/.config"},
        FolderCase{"empty home is unset", {{"HOME", ""}}, std::nullopt},
        FolderCase{"nothing", {}, std::nullopt}));

TEST(ProfileFolderWindowsTest, OnlyTheProfileVariableCounts) {
    Environment withProfile{{"USERPROFILE", "C:\\Users\\me"}};
    // Both variables would give a folder under the Posix rules, so nullopt shows that the style
    // shuts them out.
    Environment withoutProfile{{"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}};
    EXPECT_EQ(ProfileFolder(LookupIn(withProfile), PathStyle::Windows), "C:\\Users\\me");
    EXPECT_EQ(ProfileFolder(LookupIn(withoutProfile), PathStyle::Windows), std::nullopt);
}

struct PathCase {
    PathStyle style;
    const char* folder;
    const char* module;
    const char* expected;
};

class SettingsPathRuleTest : public testing::TestWithParam<PathCase> {};

TEST_P(SettingsPathRuleTest, NamesTheFileAfterTheModule) {
    const auto& param = GetParam();
    EXPECT_EQ(
        JoinSettingsPath(param.folder, SettingsFileName(param.module, param.style), param.style),
        param.expected);
}

// Only the last extension of the file name is replaced: Copy.Of.scr becomes Copy.Of.INI, and the
// dot in the folder a.b does not count. A drive prefix such as D: is dropped from the module. A
// separator is added unless the folder already ends in one, so an empty folder gives a path at the
// root. Under Posix a backslash is an ordinary character of the name.
INSTANTIATE_TEST_SUITE_P(
    Rules, SettingsPathRuleTest,
    testing::Values(PathCase{PathStyle::Windows, "C:\\Documents and Settings\\user",
                             "C:\\WINDOWS\\SYSTEM32\\Glimmerbox.scr",
                             "C:\\Documents and Settings\\user\\Glimmerbox.INI"},
                    PathCase{PathStyle::Windows, "C:\\Users\\me\\", "C:\\a.b\\Saver",
                             "C:\\Users\\me\\Saver.INI"},
                    PathCase{PathStyle::Windows, "", "D:Copy.Of.scr", "\\Copy.Of.INI"},
                    PathCase{PathStyle::Windows, "C:", "x.scr", "C:\\x.INI"},
                    PathCase{PathStyle::Posix, "/home/me/.config", "/usr/bin/glimmerbox",
                             "/home/me/.config/glimmerbox.INI"},
                    PathCase{PathStyle::Posix, "/home/me/", "/opt/a.b/saver.bin",
                             "/home/me/saver.INI"},
                    PathCase{PathStyle::Posix, "", "glimmerbox", "/glimmerbox.INI"},
                    PathCase{PathStyle::Posix, "/p", "/odd\\name.scr", "/p/odd\\name.INI"}));

} // namespace
