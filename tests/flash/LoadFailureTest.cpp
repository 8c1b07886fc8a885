/*
 * Gives the control paths that yield no movie and checks that it stays quiet: not ready, no
 * frames, no playback, no exception and no message box. PathFor prepares each kind of path in the
 * scratch folder, and the parameterised tests run once per kind, both on a new control and on one
 * already playing. The last test shows that such a failure does not keep a later good movie from
 * loading.
 */
#include "FlashFixture.h"

#include <sys/stat.h>

namespace {

enum class Unloadable { NotAMovie, TruncatedMovie, Folder, Missing, BehindAFile, Pipe, Empty };

class UnloadableMovieTest : public FlashTest, public ::testing::WithParamInterface<Unloadable> {
  protected:
    std::string PathFor(Unloadable kind) {
        switch (kind) {
        case Unloadable::NotAMovie:
            return WriteFile("notes.swf", "these are not the frames you are looking for");
        case Unloadable::TruncatedMovie: {
            // Twelve bytes hold the 8-byte file header and little more, so the file starts like a
            // real movie but its content is cut off.
            const std::string whole = WriteMovie("whole.swf");
            std::FILE* file = std::fopen(whole.c_str(), "rb");
            std::string head(12, '\0');
            EXPECT_EQ(std::fread(head.data(), 1, head.size(), file), head.size());
            std::fclose(file);
            return WriteFile("truncated.swf", head);
        }
        case Unloadable::Folder: {
            const std::filesystem::path folder = Scratch() / "folder.swf";
            std::filesystem::create_directory(folder);
            return folder.string();
        }
        case Unloadable::Missing:
            return (Scratch() / "missing.swf").string();
        case Unloadable::BehindAFile:
            // The path uses a regular file as if it were a folder, so opening it fails differently
            // from a name that does not exist.
            return WriteFile("plain", "x") + "/inner.swf";
        case Unloadable::Pipe: {
            // Opening a pipe for reading would wait for a writer forever.
            const std::filesystem::path pipe = Scratch() / "pipe.swf";
            EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
            return pipe.string();
        }
        case Unloadable::Empty:
            return "";
        }
        return {};
    }
};

TEST_P(UnloadableMovieTest, NeverBecomesReadyAndNothingMovesOrComplains) {
    flash->SetMovie(PathFor(GetParam()));
    // The later times catch a load that would complete, or complain, only after a delay.
    for (int ms : {0, 1000, 30000}) {
        RunUntil(ms);
        EXPECT_LT(flash->ReadyState(), 4) << "at " << ms << " ms";
        EXPECT_EQ(flash->FrameNum(), 0);
        EXPECT_EQ(flash->TotalFrames(), 0);
        EXPECT_FALSE(flash->Playing());
    }
    // The operations the forms call on such a movie do nothing and raise nothing.
    flash->GotoFrame(3);
    flash->Play();
    RunUntil(31000);
    EXPECT_EQ(flash->FrameNum(), 0);
    EXPECT_FALSE(flash->Playing());
    EXPECT_TRUE(backend.MessageBoxes().empty());
}

TEST_P(UnloadableMovieTest, ReplacesAMovieThatWasPlaying) {
    // Twenty frames at 10 a second last two seconds, so the movie is still running when it is
    // replaced at 300 ms.
    flash->SetMovie(WriteMovie("good.swf", {20, 10.0}));
    RunUntil(300);
    flash->SetMovie(PathFor(GetParam()));
    // The clock has not moved since SetMovie, so the old movie must be gone as soon as the call
    // returns.
    EXPECT_LT(flash->ReadyState(), 4);
    EXPECT_EQ(flash->TotalFrames(), 0);
    RunUntil(1000);
    EXPECT_EQ(flash->FrameNum(), 0);
    EXPECT_FALSE(flash->Playing());
}

// A kind added to the enum is tested only if it is listed here too.
INSTANTIATE_TEST_SUITE_P(Files, UnloadableMovieTest,
                         ::testing::Values(Unloadable::NotAMovie, Unloadable::TruncatedMovie,
                                           Unloadable::Folder, Unloadable::Missing,
                                           Unloadable::BehindAFile, Unloadable::Pipe,
                                           Unloadable::Empty));

TEST_F(FlashTest, AGoodMovieAfterAnUnloadableOnePlays) {
    flash->SetMovie((Scratch() / "missing.swf").string());
    RunUntil(1000);
    flash->SetMovie(WriteMovie("good.swf", {20, 10.0}));
    EXPECT_EQ(flash->ReadyState(), 4);
    // Playback counts from the load at 1000 ms: 300 ms at 100 ms a frame leads from frame 0 to
    // frame 3.
    RunUntil(1300);
    EXPECT_EQ(flash->FrameNum(), 3);
}

} // namespace
