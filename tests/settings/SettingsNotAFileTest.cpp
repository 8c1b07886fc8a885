// A settings file that is no regular file of sane size reads as missing: the
// start neither blocks on a FIFO nor reads a device until memory runs out,
// and says on standard error why the file was passed over.

#include "settings/RegularFileRead.h"
#include "settings/SaverSettings.h"
#include "settings/SettingsStore.h"
#include "support/SettingsFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using SettingsReadTest = SettingsFixture;

enum class Entry { Fifo, LinkToDevZero, Folder, Oversized };

struct NotAFileCase {
    const char* name;
    Entry entry;
};

class SettingsNotAFileTest : public SettingsFixture,
                             public ::testing::WithParamInterface<NotAFileCase> {
  protected:
    void Make(Entry entry) {
        const fs::path path = SettingsFile();
        switch (entry) {
        case Entry::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Entry::LinkToDevZero:
            fs::create_symlink("/dev/zero", path);
            break;
        case Entry::Folder:
            fs::create_directory(path);
            break;
        case Entry::Oversized:
            // Valid settings, then more than the limit of blank lines.
            WriteFile(path, "[SCREEN]\nWIDTH=1234\n");
            fs::resize_file(path, SettingsFileSizeLimit + 1);
            break;
        }
    }
};

TEST_P(SettingsNotAFileTest, ReadsAsMissingWithALineOnStandardError) {
    Make(GetParam().entry);
    SaverSettings.ScreenWidth = 1;
    ::testing::internal::CaptureStderr();
    const bool loaded = LoadSettings();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(SaverSettings.ScreenWidth, 640) << "the default, as for a missing file";
    EXPECT_EQ(SaverSettings.TimeOut, 300);
    EXPECT_NE(said.find(SettingsFile().string()), std::string::npos) << said;
    EXPECT_NE(said.find("read as missing"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Entries, SettingsNotAFileTest,
                         ::testing::Values(NotAFileCase{"Fifo", Entry::Fifo},
                                           NotAFileCase{"LinkToDevZero", Entry::LinkToDevZero},
                                           NotAFileCase{"Folder", Entry::Folder},
                                           NotAFileCase{"Oversized", Entry::Oversized}),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(SettingsReadTest, ARegularFileWithinTheLimitReadsSilently) {
    WriteFile(SettingsFile(), "[SCREEN]\nWIDTH=1234\n");
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(SaverSettings.ScreenWidth, 1234);
}

} // namespace
