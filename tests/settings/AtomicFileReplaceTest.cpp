/*
 * Checks that replacing a file either puts the whole new contents in place or fails with a
 * filesystem_error and leaves what was there. Each test works in a temporary folder of its own,
 * arranges one state of the target, calls ReplaceFileAtomically and reads the result back from
 * disk. Counting the folder's entries shows whether a temporary file was left behind. The last
 * test covers ReadWholeFile, which gives nullopt instead of an error.
 */
#include "settings/AtomicFileReplace.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(AtomicFileReplaceTest, CreatesTheFileAndItsFolder) {
    TempFolder folder;
    // Both a and b are missing, so more than one folder level has to be made.
    fs::path target = folder / "a/b/settings.INI";
    ReplaceFileAtomically(target, "[SCREEN]\n");
    EXPECT_EQ(ReadFile(target), "[SCREEN]\n");
    EXPECT_EQ(EntryCount(target.parent_path()), 1u);
}

TEST(AtomicFileReplaceTest, ReplacesTheContentsAndKeepsThePermissions) {
    TempFolder folder;
    fs::path target = folder / "settings.INI";
    WriteFile(target, "old old old");
    // Mode 0640 differs from the 0600 usual for temporary files, so it survives only if it is
    // carried over to the new file.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ReplaceFileAtomically(target, "new");
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST(AtomicFileReplaceTest, WritesThroughALinkToTheRealFile) {
    TempFolder folder;
    WriteFile(folder / "real.INI", "old");
    // Renaming a new file onto the link's own path would replace the link and leave real.INI old,
    // so the link has to be resolved first.
    fs::create_symlink(folder / "real.INI", folder / "link.INI");
    ReplaceFileAtomically(folder / "link.INI", "new");
    EXPECT_TRUE(fs::is_symlink(folder / "link.INI"));
    EXPECT_EQ(ReadFile(folder / "real.INI"), "new");
}

TEST(AtomicFileReplaceTest, AWriteThatBreaksOffLeavesTheOldFileWhole) {
    TempFolder folder;
    fs::path target = folder / "settings.INI";
    const std::string old = "[SCREEN]\nWIDTH=640\n";
    WriteFile(target, old);
    {
        // Eight bytes are far fewer than the 4096 to be written, so the write breaks off partway.
        // The inner block confines the limit to this call.
        FileSizeLimit limit(8);
        EXPECT_THROW(ReplaceFileAtomically(target, std::string(4096, 'n')), fs::filesystem_error);
    }
    EXPECT_EQ(ReadFile(target), old);
    EXPECT_EQ(EntryCount(folder.Path()), 1u) << "no temporary file stays behind";
}

TEST(AtomicFileReplaceTest, AFolderThatCannotBeMadeIsAnErrorNamingTheFile) {
    TempFolder folder;
    // A regular file stands where the parent folder should be. The error must still carry the
    // settings path, not that of the folder.
    WriteFile(folder / "plain", "not a folder");
    fs::path target = folder / "plain/settings.INI";
    try {
        ReplaceFileAtomically(target, "x");
        FAIL() << "the save went through";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.path1(), target);
    }
    EXPECT_EQ(ReadFile(folder / "plain"), "not a folder");
}

TEST(AtomicFileReplaceTest, AFolderInThePlaceOfTheFileIsNotReplaced) {
    TempFolder folder;
    fs::create_directory(folder / "settings.INI");
    WriteFile(folder / "settings.INI/inside", "kept");
    EXPECT_THROW(ReplaceFileAtomically(folder / "settings.INI", "x"), fs::filesystem_error);
    EXPECT_EQ(ReadFile(folder / "settings.INI/inside"), "kept");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST(AtomicFileReplaceTest, AReadOnlyFileIsNotReplaced) {
    TempFolder folder;
    fs::path target = folder / "settings.INI";
    WriteFile(target, "old");
    // A rename needs write permission on the folder only, so a read-only file is kept only if its
    // own permissions are respected.
    fs::permissions(target, fs::perms::owner_read);
    EXPECT_THROW(ReplaceFileAtomically(target, "new"), fs::filesystem_error);
    EXPECT_EQ(ReadFile(target), "old");
}

TEST(ReadWholeFileTest, GivesNothingForAMissingFileOrAFolder) {
    TempFolder folder;
    EXPECT_EQ(ReadWholeFile(folder / "missing"), std::nullopt);
    EXPECT_EQ(ReadWholeFile(folder.Path()), std::nullopt);
    // The length is given because building the string from the bare literal would stop at the zero
    // byte. The line ending must come back untranslated too.
    WriteFile(folder / "bytes", std::string("a\0b\r\n", 5));
    EXPECT_EQ(ReadWholeFile(folder / "bytes"), std::string("a\0b\r\n", 5));
}

} // namespace
