// Imported characters come only from files beside the movie.

#include "swf/player/ImportedAssets.h"

#include "support/ScratchFolder.h"
#include "swf/format/Movie.h"
#include "swf/format/TagCodes.h"
#include "swf/writer/MovieWriter.h"

#include <gtest/gtest.h>

using namespace swf;

namespace {

// A path may have subfolders but must not climb out: "lib/../../x.swf" enters lib, returns to the
// folder and then leaves it. Backslashes count as separators too, so the same climb written with
// them is refused.
TEST(ImportedAssets, OnlyRelativePathsInsideTheFolderAreCompanions) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"Dejagnu.swf", true},       {"lib/assets.swf", true},
        {"./a.swf", true},           {"", false},
        {"/etc/passwd", false},      {"../secret.swf", false},
        {"lib/../../x.swf", false},  {"http://host/a.swf", false},
        {"C:\\a.swf", false},        {"\\\\server\\a.swf", false},
        {"a\\..\\..\\b.swf", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isCompanionPath(c.url), c.allowed) << c.url;
}

TEST(ImportedAssets, LendsExportedCharactersAndReportsTheRest) {
    ScratchFolder folder("imported-assets");
    MovieWriter library;
    TimelineWriter sprite;
    sprite.showFrame();
    const std::uint16_t id = library.defineSprite(sprite);
    library.exportAsset(id, "thing");
    library.showFrame();
    // The library must be on disk before the imports are resolved, since they are read from this
    // folder.
    ASSERT_TRUE(library.writeFile(folder.Root() / "library.swf"));

    Movie movie;
    // Only the first import can succeed. The others ask for a name that is not exported, a path
    // outside the folder and a file that does not exist, which makes the three problems counted
    // below.
    movie.imports = {{"library.swf", 7, "thing"},
                     {"library.swf", 8, "missing"},
                     {"../library.swf", 9, "thing"},
                     {"absent.swf", 10, "thing"}};
    const ImportedAssets assets = resolveImports(movie, folder.Root());
    ASSERT_EQ(assets.characters.size(), 1u);
    // Characters are keyed by the id the importing movie uses, not by their id in the library.
    EXPECT_TRUE(assets.characters.count(7));
    EXPECT_EQ(assets.movies.size(), 1u) << "each file is read once";
    EXPECT_EQ(assets.problems.size(), 3u);
}

} // namespace
