// Playback supervision on the virtual clock with real movies: the first
// movie, the end of a movie, a stuck movie, the title time-out, loading that
// never ends, and nothing to play.

#include "ViewTestSupport.h"
#include "swf/writer/Actions.h"

#include <gmock/gmock.h>
#include <set>
#include <string>
#include <vector>

namespace {

using ::testing::AnyOfArray;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Runs the viewer on movies written to a scratch folder and checks what its one-second supervision
// timer makes of them. A test writes its movies and fills the settings record first and starts the
// viewer last, because the first movie and the playlist are settled by the time the form is shown.
// After that, virtual time advances only through RunFor, which Tick calls for one second. Results
// are read from the movie control, the form's counters and the shared SaverSettings record. Table
// tests call NewRun before each case, which replaces the backend and clears those records.
class ViewSupervisionTest : public ViewTest {
  protected:
    // a.swf, b.swf and c.swf of `frames` frames each; the chosen movie is c.swf.
    void WriteThreeMovies(int frames, MoviePace pace) {
        // The assertion inside WriteMovie returns only from WriteMovie, so a failed write is
        // reported but the loop still goes on to the next name.
        for (const char* name : {"a.swf", "b.swf", "c.swf"}) {
            WriteMovie(folder / name, frames, pace);
        }
        // The chosen movie is the last entry by name, so a run that starts with it can be told
        // from one that starts at the first entry, a.swf.
        SaverSettings.ImageFile = folder / "c.swf";
    }

    std::vector<std::string> ThreeMovies() const {
        return {folder / "a.swf", folder / "b.swf", folder / "c.swf"};
    }

    // ViewForm is null after NewRun, so this may be called only once the viewer has been created.
    TShockwaveFlash& Flash() const { return *ViewForm->ShockwaveFlash2; }
    std::string Playing() const { return Flash().Movie(); }

    // One supervision tick (and the movie's own frames that fall due meanwhile).
    void Tick() { Backend().RunFor(1000); }

    // Runs `ticks` ticks and gives what `probe` sees after each one.
    template <class Probe> auto AfterEachTick(int ticks, Probe probe) {
        // The element type is the probe's return type, so a probe must return a value: a vector
        // cannot hold references.
        std::vector<decltype(probe())> seen;
        for (int i = 0; i < ticks; ++i) {
            // The tick comes before the probe, so the first element is the state after one second
            // and not the state at the start.
            Tick();
            seen.push_back(probe());
        }
        return seen;
    }
};

TEST_F(ViewSupervisionTest, FirstMovieStartsFromItsFirstFrameAtTheChosenQuality) {
    for (const bool high : {true, false}) {
        NewRun();
        WriteThreeMovies(30, MoviePace::Moving);
        SaverSettings.HighQuality = high;
        TViewForm& form = StartViewer();
        EXPECT_EQ(Playing(), folder / "c.swf");
        EXPECT_EQ(Flash().Quality(), high ? 1 : 0);
        EXPECT_EQ(Flash().BackgroundColor(), -1);
        // No virtual time has passed since the form was shown, so the movie still stands on frame
        // 0 although it is already playing.
        EXPECT_EQ(Flash().FrameNum(), 0);
        EXPECT_TRUE(Flash().Playing());
        EXPECT_TRUE(form.Timer2->Enabled());
        EXPECT_EQ(SaverSettings.PlaylistCount, 3);
    }
}

TEST_F(ViewSupervisionTest, StuckMovieIsPushedOnOneFramePerTickThenRestarts) {
    WriteMovie(folder / "frozen.swf", 5, MoviePace::Frozen);
    SaverSettings.ImageFile = folder / "frozen.swf";
    StartViewer();
    // Frames count from 0, so the five frames are 0 to 4. Four ticks push the movie to frame 4,
    // the fifth finds it at its end and starts it again at 0. The movie's own pace is far too slow
    // to add a frame in seven seconds.
    EXPECT_THAT(AfterEachTick(7, [&] { return Flash().FrameNum(); }),
                ElementsAre(1, 2, 3, 4, 0, 1, 2));
    EXPECT_EQ(Playing(), folder / "frozen.swf");
}

TEST_F(ViewSupervisionTest, MovieThatStopsBeforeItsEndIsPushedUntilItMovesByItself) {
    swf::MovieOptions options;
    options.frameRate = 10;
    swf::MovieWriter movie(options);
    for (int frame = 0; frame < 10; ++frame) {
        // Actions written before a showFrame belong to that frame, so the movie stops itself on
        // frame 3.
        if (frame == 3) {
            movie.doAction(swf::Actions().stop().bytes());
        }
        movie.showFrame();
    }
    SaverSettings.ImageFile = folder / "stops.swf";
    ASSERT_TRUE(movie.writeFile(SaverSettings.ImageFile));
    StartViewer();
    // At 10 frames a second the movie reaches frame 3 and stops before tick 1. Tick 2 finds it
    // unmoved and pushes it to 4, past the stop, so it runs on to 9 before tick 3. Tick 4 restarts
    // it and the pattern repeats.
    EXPECT_THAT(AfterEachTick(6, [&] { return ViewForm->LastFrame; }),
                ElementsAre(3, 4, 9, 0, 3, 4));
}

TEST_F(ViewSupervisionTest, OneFrameMoviesEndOnTheFirstReadyTick) {
    // With a single frame, frame 0 is also the last one, so each tick finds the movie at its end.
    WriteThreeMovies(1, MoviePace::Moving);
    UseModes(false, true, false);
    StartViewer();
    EXPECT_EQ(Playing(), folder / "a.swf") << "sequential play starts at the first entry";
    const auto movies = ThreeMovies();
    EXPECT_THAT(AfterEachTick(4, [&] { return Playing(); }),
                ElementsAre(movies[1], movies[2], movies[0], movies[1]));
    EXPECT_EQ(ViewForm->TitleTicks, 0);
}

// Which movie comes first and which after the first movie's end, for each
// combination of the play-mode flags.
TEST_F(ViewSupervisionTest, PlayModeFlagsTakeTurnsByPrecedence) {
    // A, B and C are used as indexes into ThreeMovies and must keep its order. AnyEntry lies
    // outside that list and has to be handled before the indexing.
    enum Pick { A, B, C, AnyEntry };
    struct Case {
        bool loop, sequential, random;
        Pick first;
        Pick afterEnd;
    };
    // Loop decides the first movie: with it the chosen C starts, whatever the other flags are.
    // Sequential outranks random both for the start and for the next movie, so the rows with both
    // flags match the rows with sequential alone.
    const Case cases[] = {
        {true, false, false, C, C},
        {false, true, false, A, B},
        {false, false, true, AnyEntry, AnyEntry},
        {true, true, false, C, A},
        {true, false, true, C, AnyEntry},
        {false, true, true, A, B},
        {true, true, true, C, A},
        {false, false, false, AnyEntry, AnyEntry},
    };
    for (const Case& c : cases) {
        NewRun();
        WriteThreeMovies(1, MoviePace::Moving);
        UseModes(c.loop, c.sequential, c.random);
        StartViewer();
        const std::string first = Playing();
        // One tick is enough to reach the next movie, because the movies have one frame.
        Tick();
        const std::string afterEnd = Playing();
        const auto movies = ThreeMovies();
        const auto expect = [&](Pick pick, const std::string& seen, const char* when) {
            const std::string flags = std::string(c.loop ? "L" : "-") + (c.sequential ? "S" : "-") +
                                      (c.random ? "R" : "-") + " " + when;
            if (pick == AnyEntry) {
                EXPECT_THAT(seen, AnyOfArray(movies)) << flags;
            } else {
                EXPECT_EQ(seen, movies[static_cast<std::size_t>(pick)]) << flags;
            }
        };
        expect(c.first, first, "first");
        expect(c.afterEnd, afterEnd, "after the end");
        // With no flag set the first movie may be any entry, so the table cannot name the second
        // one. It has to be the same movie again.
        if (!c.sequential && !c.random) {
            EXPECT_EQ(afterEnd, first) << "without a next movie the movie restarts";
            EXPECT_EQ(Flash().FrameNum(), 0);
        }
        EXPECT_TRUE(Flash().Playing() || Flash().TotalFrames() == 1);
    }
}

// The title time-out counts ready ticks while single loop is off and switches
// on the tick whose count before it passes TimeOut.
TEST_F(ViewSupervisionTest, TitleTimeOutSwitchesOnTheTickAfterTheCountPassesIt) {
    struct Case {
        bool loop, sequential, random;
        int timeOut;
        std::vector<int> counts;
        std::vector<int> switchTicks; // sequential only: ticks that changed the movie
    };
    // With a time-out of 3 the ticks count 1, 2, 3, 4; tick 5 finds 4 > 3, switches and clears the
    // count. From zero upwards a switch therefore comes every TimeOut + 2 ticks. At -5 even a
    // count of 0 is past the limit, so every tick switches. With loop on, the count stays at 0.
    const Case cases[] = {
        {false, true, false, 0, {1, 0, 1, 0, 1, 0}, {2, 4, 6}},
        {false, true, false, 3, {1, 2, 3, 4, 0, 1}, {5}},
        {false, false, true, 0, {1, 0, 1, 0, 1, 0}, {}},
        {false, false, true, 2, {1, 2, 3, 0, 1, 2}, {}},
        {false, false, false, 0, {1, 0, 1, 0, 1, 0}, {}},
        {true, true, false, 0, {0, 0, 0, 0, 0, 0}, {}},
        {true, false, true, -5, {0, 0, 0, 0, 0, 0}, {}},
        {false, true, false, -5, {0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        NewRun();
        // At 10 frames a second 1000 frames last 100 seconds, so no movie ends within the six
        // ticks and a change can come only from the time-out.
        WriteThreeMovies(1000, MoviePace::Moving);
        UseModes(c.loop, c.sequential, c.random);
        SaverSettings.TimeOut = c.timeOut;
        StartViewer();
        std::vector<int> switchTicks;
        std::vector<int> counts;
        for (int tick = 1; tick <= 6; ++tick) {
            const std::string before = Playing();
            Tick();
            counts.push_back(ViewForm->TitleTicks);
            if (Playing() != before) {
                switchTicks.push_back(tick);
            }
        }
        const std::string name = std::string(c.loop ? "L" : "-") + (c.sequential ? "S" : "-") +
                                 (c.random ? "R" : "-") + " time-out " + std::to_string(c.timeOut);
        EXPECT_EQ(counts, c.counts) << name;
        // A random pick may give the same movie again, which looks like no switch, so rows that
        // play at random are judged by their counts alone. With no flag the count is cleared at
        // the time-out but the movie stays.
        if (c.sequential || (!c.random && !c.sequential)) {
            EXPECT_EQ(switchTicks, c.switchTicks) << name;
        }
        EXPECT_THAT(Playing(), AnyOfArray(ThreeMovies())) << name;
    }
}

TEST_F(ViewSupervisionTest, NewMovieAfterTimeOutStartsByItself) {
    WriteThreeMovies(1000, MoviePace::Moving);
    UseModes(false, true, false);
    SaverSettings.TimeOut = 0;
    StartViewer();
    // The first tick raises the count to 1 and the second finds 1 > 0 and moves from a.swf to
    // b.swf.
    Tick();
    Tick();
    ASSERT_EQ(Playing(), folder / "b.swf");
    EXPECT_EQ(ViewForm->LastFrame, Flash().FrameNum());
    const int atSwitch = Flash().FrameNum();
    // Half a second is shorter than a supervision tick, so the frames gained here are the movie's
    // own and not a push.
    Backend().RunFor(500);
    EXPECT_GT(Flash().FrameNum(), atSwitch);
}

TEST_F(ViewSupervisionTest, NothingToPlayLeavesABlackScreenWithoutSupervision) {
    struct Case {
        const char* name;
        bool loop, sequential, random;
        const char* imageFile;
    };
    // The first row leaves three playable movies beside the missing one, which shows that single
    // loop does not fall back to them. The rows under "empty" search a folder that holds only a
    // text file.
    const Case cases[] = {
        {"single loop, chosen movie gone", true, false, false, "gone.swf"},
        {"sequential, no match", false, true, false, "empty/gone.swf"},
        {"random, no match", false, false, true, "empty/gone.swf"},
        {"no flag, no match", false, false, false, "empty/gone.swf"},
        {"single loop, no file chosen", true, false, false, ""},
    };
    for (const Case& c : cases) {
        NewRun();
        WriteThreeMovies(10, MoviePace::Moving);
        folder.MakeFolder("empty");
        folder.WriteText("empty/notes.txt", "not a movie");
        UseModes(c.loop, c.sequential, c.random);
        SaverSettings.ImageFile = *c.imageFile ? folder / c.imageFile : "";
        TViewForm& form = StartViewer();
        // Five seconds would be enough for five ticks, so a timer that came on late or a run that
        // ended by itself would show.
        Backend().RunFor(5000);
        EXPECT_EQ(Flash().BackgroundColor(), 0) << c.name;
        EXPECT_EQ(Playing(), "") << c.name;
        EXPECT_FALSE(form.Timer2->Enabled()) << c.name;
        // This is the stored design-time position: the movie area is placed only when there is
        // something to play.
        EXPECT_EQ(Flash().BoundsRect(), RectOfSize(176, 120, 640, 480)) << c.name;
        EXPECT_FALSE(Ended()) << c.name;
    }
}

// The kinds of playlist entry that give no movie. Entries are matched by name, so even a folder
// called a.swf gets its turn.
enum class Broken { Folder, NotAMovie, EmptyFile };

// Writes an entry named `name` that never becomes a ready movie.
void WriteBroken(ViewScratchFolder& folder, const char* name, Broken kind) {
    switch (kind) {
    case Broken::Folder:
        folder.MakeFolder(name);
        break;
    case Broken::NotAMovie:
        folder.WriteText(name, "not a movie at all");
        break;
    case Broken::EmptyFile:
        folder.WriteText(name, "");
        break;
    }
}

constexpr std::uint32_t kBlack = 0xFF000000u;
// Grey is handed to Paint as the contrasting colour, so that black pixels in the picture can be
// put down to the movie control.
constexpr std::uint32_t kGrey = 0xFF808080u;

TEST_F(ViewSupervisionTest, EntryThatNeverLoadsShowsBlackAndCountsAsEndedWithinSeconds) {
    for (const Broken kind : {Broken::Folder, Broken::NotAMovie, Broken::EmptyFile}) {
        NewRun();
        WriteBroken(folder, "a.swf", kind);
        WriteMovie(folder / "b.swf", 600, MoviePace::Moving);
        SaverSettings.ImageFile = folder / "b.swf";
        UseModes(false, true, false);
        // The time-out of 1000 ticks and the 60 seconds of b.swf both lie far beyond the 10
        // seconds run below, so only the failed load can cause the move from a.swf to b.swf.
        SaverSettings.TimeOut = 1000;
        StartViewer();
        ASSERT_EQ(Playing(), folder / "a.swf") << "sequential play starts at the first entry";
        const glimmer::headless::Image image = Backend().Paint(Flash(), kGrey);
        EXPECT_EQ(image.BoundsOf(kBlack), Rect(0, 0, Flash().Width(), Flash().Height()))
            << "a movie that cannot be shown leaves the screen black";
        Backend().RunFor(10000);
        EXPECT_EQ(Playing(), folder / "b.swf") << static_cast<int>(kind);
        EXPECT_EQ(Flash().ReadyState(), 4);
    }
}

TEST_F(ViewSupervisionTest, NothingPlayableKeepsTheScreenBlackAndTheRunGoing) {
    for (const bool loop : {true, false}) {
        NewRun();
        WriteBroken(folder, "a.swf", Broken::NotAMovie);
        WriteBroken(folder, "b.swf", Broken::Folder);
        // The chosen file exists though it is no movie, so the supervision stays on, unlike a run
        // whose chosen file is missing. Single loop then stays with a.swf, while sequential play
        // takes turns between a.swf and b.swf.
        SaverSettings.ImageFile = folder / "a.swf";
        UseModes(loop, !loop, false);
        SaverSettings.TimeOut = 1;
        StartViewer();
        std::set<std::string> shown;
        for (int second = 0; second < 20; ++second) {
            Tick();
            shown.insert(Playing());
            EXPECT_EQ(Backend().Paint(Flash(), kGrey).BoundsOf(kBlack),
                      Rect(0, 0, Flash().Width(), Flash().Height()));
        }
        EXPECT_FALSE(Ended());
        EXPECT_EQ(shown.size(), loop ? 1u : 2u) << "sequential play keeps trying every entry";
    }
}

TEST_F(ViewSupervisionTest, NextMovieFromAnEmptyPlaylistIsNoMovie) {
    for (const bool sequential : {true, false}) {
        NewRun();
        // The name does not end in .swf, so the playlist stays empty, yet loop still plays the
        // chosen file first.
        SaverSettings.ImageFile = folder / "chosen.movie";
        WriteMovie(SaverSettings.ImageFile, 1, MoviePace::Moving);
        UseModes(true, sequential, !sequential);
        TViewForm& form = StartViewer();
        ASSERT_EQ(Playing(), SaverSettings.ImageFile);
        ASSERT_EQ(SaverSettings.PlaylistCount, 0);
        // The movie ends on the first tick. The other four show that asking an empty playlist
        // again neither moves the index nor ends the run.
        Backend().RunFor(5000);
        EXPECT_EQ(Playing(), "");
        EXPECT_NE(Flash().ReadyState(), 4);
        EXPECT_EQ(SaverSettings.PlaylistIndex, 0);
        EXPECT_TRUE(form.Timer2->Enabled());
        EXPECT_FALSE(Ended());
    }
}

TEST_F(ViewSupervisionTest, SequentialPlayWrapsThroughAFolderOf300) {
    for (int i = 0; i < 300; ++i) {
        char name[16];
        // The zero-padded numbers make the order by name the same as the order by number, so
        // m255.swf is the 256th entry, the last one the playlist holds.
        std::snprintf(name, sizeof name, "m%03d.swf", i);
        if (i == 0 || i == 254 || i == 255) {
            WriteMovie(folder / name, 1, MoviePace::Moving);
        } else {
            folder.MakeFolder(name); // cheap matches; only the ends are played
        }
    }
    SaverSettings.ImageFile = folder / "m299.swf";
    UseModes(false, true, false);
    StartViewer();
    EXPECT_EQ(SaverSettings.PlaylistCount, 256);
    EXPECT_EQ(SaverSettings.Playlist[255], folder / "m255.swf");
    EXPECT_EQ(Playing(), folder / "m000.swf");
    // The index names the entry to take next: the first tick plays entry 254, the second 255, and
    // the third wraps round to 0.
    SaverSettings.PlaylistIndex = 254; // as if the folder had been played that far
    EXPECT_THAT(AfterEachTick(3, [&] { return Playing(); }),
                ElementsAre(folder / "m254.swf", folder / "m255.swf", folder / "m000.swf"));
}

} // namespace
