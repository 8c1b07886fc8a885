// The folder scan and the two picks of the viewer's playlist.

#include "forms/ViewPlaylist.h"

#include "ViewTestSupport.h"
#include "forms/ViewFolderSearch.h"
#include "platform/SysUtils.h"

#include <cstdio>
#include <gmock/gmock.h>
#include <set>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The scan and the picks work on the global SaverSettings, so it is reset before and after each
// test to keep one playlist from reaching the next.
class ViewPlaylistTest : public ::testing::Test {
  protected:
    ViewPlaylistTest() { ResetViewerRecords(); }
    ~ViewPlaylistTest() override { ResetViewerRecords(); }

    // Playlist has more slots than entries; only the first PlaylistCount of them are valid.
    std::vector<std::string> StoredEntries() const {
        return {SaverSettings.Playlist.begin(),
                SaverSettings.Playlist.begin() + SaverSettings.PlaylistCount};
    }

    // Names of `count` movies that sort in the order they are numbered.
    void WriteNumberedFiles(int count) const {
        for (int i = 0; i < count; ++i) {
            folder.WriteText(NumberedName(i), "x");
        }
    }
    // The zero padding makes name order equal number order up to 999. Without it "m10.swf" would
    // sort before "m2.swf".
    static std::string NumberedName(int i) {
        char name[16];
        std::snprintf(name, sizeof name, "m%03d.swf", i);
        return name;
    }

    ViewScratchFolder folder;
};

TEST_F(ViewPlaylistTest, SearchMatchesWithoutCaseInNameOrderIncludingFolders) {
    // The bare ".swf" counts as a match, while "swf" lacks the dot and "a.swfx" and "a.swf.bak" do
    // not end in the suffix.
    for (const char* name : {"b.swf", "A.SWF", "c.Swf", "_x.swf", ".hidden.swf", ".swf", "a.txt",
                             "swf", "a.swfx", "a.swf.bak", "noext"}) {
        folder.WriteText(name, "x");
    }
    // Only the name decides, so this folder is found like a file, while "sub" is not.
    folder.MakeFolder("dir.swf");
    folder.MakeFolder("sub");
    // '_' comes after 'Z' but before 'a' in ASCII. Comparing in lower case would therefore put
    // "_x.swf" ahead of "A.SWF" instead of last.
    EXPECT_THAT(FindEntriesEndingIn(folder.Prefix(), ".swf"),
                ElementsAre(".hidden.swf", ".swf", "A.SWF", "b.swf", "c.Swf", "dir.swf", "_x.swf"))
        << "upper-case order puts '_' after the letters, as the Windows search does";
}

TEST_F(ViewPlaylistTest, SearchOfMissingFolderFindsNothing) {
    EXPECT_THAT(FindEntriesEndingIn(folder / "missing/", ".swf"), IsEmpty());
    EXPECT_THAT(FindEntriesEndingIn(folder / "", ".swf"), IsEmpty());
}

TEST_F(ViewPlaylistTest, ScanStoresFolderAndNameInSearchOrder) {
    folder.WriteText("b.swf", "x");
    folder.WriteText("A.swf", "x");
    folder.WriteText("notes.txt", "x");
    // A leftover position that the scan must set back to 0.
    SaverSettings.PlaylistIndex = 7;
    // The chosen file gets no special place: "A.swf" still comes first.
    ScanPlaylist(folder / "b.swf");
    EXPECT_THAT(StoredEntries(), ElementsAre(folder / "A.swf", folder / "b.swf"));
    EXPECT_EQ(SaverSettings.PlaylistIndex, 0);
    EXPECT_EQ(SaverSettings.Playlist[2], "");
}

TEST_F(ViewPlaylistTest, ScanKeepsAtMost256Entries) {
    struct Case {
        int files;
        int stored;
    };
    // Cases above, at and just below the limit, and an empty folder. Of 300 files the first 256 in
    // name order stay, so the last entry is "m255.swf".
    for (const Case c : {Case{300, 256}, Case{256, 256}, Case{255, 255}, Case{0, 0}}) {
        // A folder of its own for each case, so that files from the case before are not counted.
        ViewScratchFolder own;
        for (int i = 0; i < c.files; ++i) {
            own.WriteText(NumberedName(i), "x");
        }
        ScanPlaylist(own / "chosen.swf");
        ASSERT_EQ(SaverSettings.PlaylistCount, c.stored) << c.files << " files";
        // With nothing stored, the index c.stored - 1 would be -1.
        if (c.stored > 0) {
            EXPECT_EQ(SaverSettings.Playlist[0], own / NumberedName(0));
            EXPECT_EQ(SaverSettings.Playlist[static_cast<std::size_t>(c.stored - 1)],
                      own / NumberedName(c.stored - 1));
        }
    }
}

TEST_F(ViewPlaylistTest, ScanOfAFileWithoutFolderSearchesTheCurrentFolder) {
    folder.WriteText("here.swf", "x");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Prefix());
    ScanPlaylist("chosen.swf");
    // The current folder belongs to the whole process, so it is put back before anything is
    // compared. The entry found carries no folder, just as the chosen file had none.
    std::filesystem::current_path(previous);
    EXPECT_THAT(StoredEntries(), ElementsAre("here.swf"));
}

TEST_F(ViewPlaylistTest, ScanForgetsAnEarlierPlaylist) {
    WriteNumberedFiles(3);
    ScanPlaylist(folder / "x.swf");
    // A scan that finds nothing still clears the three entries of the first one, both the count
    // and the texts.
    ScanPlaylist(folder / "missing/x.swf");
    EXPECT_EQ(SaverSettings.PlaylistCount, 0);
    EXPECT_EQ(SaverSettings.Playlist[0], "");
}

TEST_F(ViewPlaylistTest, SequentialPicksWrapAfterTheLastEntry) {
    WriteNumberedFiles(3);
    ScanPlaylist(folder / NumberedName(2));
    std::vector<std::string> picks;
    std::vector<int> indexes;
    for (int i = 0; i < 7; ++i) {
        picks.push_back(NextSequentialEntry());
        // Read after the pick, so it is the position of the next one. After the third pick it is
        // 3, equal to the count; the wrap comes with the following call, which returns the first
        // entry and leaves 1.
        indexes.push_back(SaverSettings.PlaylistIndex);
    }
    const std::string a = folder / NumberedName(0);
    const std::string b = folder / NumberedName(1);
    const std::string c = folder / NumberedName(2);
    EXPECT_THAT(picks, ElementsAre(a, b, c, a, b, c, a));
    EXPECT_THAT(indexes, ElementsAre(1, 2, 3, 1, 2, 3, 1));
}

TEST_F(ViewPlaylistTest, PicksFromAnEmptyPlaylistReadNoEntry) {
    // Text is placed in the slots while the count is 0, so a pick that read the array without
    // looking at the count would return "left over".
    SaverSettings.Playlist[0] = "left over";
    SaverSettings.Playlist[1] = "left over";
    EXPECT_EQ(NextSequentialEntry(), "");
    EXPECT_EQ(SaverSettings.PlaylistIndex, 0);
    EXPECT_EQ(RandomEntry(), "");
}

TEST_F(ViewPlaylistTest, RandomPicksAreDrawnAfreshFromTheWholeList) {
    WriteNumberedFiles(3);
    ScanPlaylist(folder / NumberedName(0));
    // A fixed seed gives the same picks on every run, so the test cannot fail by chance.
    RandSeed = 12345;
    std::set<std::string> seen;
    int repeats = 0;
    std::string previous;
    for (int i = 0; i < 200; ++i) {
        const std::string pick = RandomEntry();
        // Counts picks equal to the one just before. The first is compared with an empty string
        // and so never counts.
        repeats += pick == previous ? 1 : 0;
        previous = pick;
        seen.insert(pick);
    }
    EXPECT_THAT(seen, ElementsAreArray({folder / NumberedName(0), folder / NumberedName(1),
                                        folder / NumberedName(2)}));
    EXPECT_GT(repeats, 0) << "the movie just played can come again";
    EXPECT_EQ(SaverSettings.PlaylistIndex, 0) << "random picks leave the sequence alone";
}

TEST_F(ViewPlaylistTest, RandomPickFromOneEntryIsThatEntry) {
    folder.WriteText("only.swf", "x");
    ScanPlaylist(folder / "only.swf");
    // With one entry the only valid position is 0, and repeated draws must not go past it.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(RandomEntry(), folder / "only.swf");
    }
}

} // namespace
