// Drawing only what changed: a kept picture brought up to date part by part
// must equal a picture drawn whole, frame after frame, for every movie of
// the reference corpus and for movies that move, recolour, reorder and
// remove things; and a still frame draws nothing.

#include "swf/player/BoxShape.h"
#include "swf/player/Player.h"
#include "swf/player/SceneChanges.h"
#include "tests/swf/player/MovieFixture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace swf::test {
namespace {

// Plays `player` for `frames` frames with the pointer wandering and clicking
// over the stage, and compares the kept picture with a whole one after
// every frame and every input. Returns what differed, one line each.
std::vector<std::string> keptDiffersFromWhole(Player& player, const Viewport& view, int width,
                                              int height, int frames) {
    std::vector<std::string> differences;
    // This one surface lives through all comparisons, while the whole picture gets a new one each
    // time. A pixel that an update fails to touch therefore stays wrong and shows up in a later
    // comparison too.
    Surface kept(width, height);
    auto compare = [&](const std::string& when) {
        player.renderChanges(kept, view, ScaleMode::ShowAll, Quality::High);
        Surface whole(width, height);
        player.render(whole, view, ScaleMode::ShowAll, Quality::High);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (kept.at(x, y) != whole.at(x, y)) {
                    std::ostringstream line;
                    line << when << ": pixel (" << x << ", " << y << ") kept " << std::hex
                         << kept.at(x, y) << ", whole " << whole.at(x, y);
                    differences.push_back(line.str());
                    // Leaves the lambda at the first differing pixel, so a comparison adds at most
                    // one line. The frame loop then ends when its condition is next checked; since
                    // a frame is compared twice, up to two lines can come back.
                    return;
                }
    };
    compare("first frame");
    // The floor of 1 keeps the remainders below from dividing by zero when a movie has a stage
    // without size.
    const int w = std::max(player.stageWidth(), 1);
    const int h = std::max(player.stageHeight(), 1);
    for (int frame = 1; frame <= frames && differences.empty(); ++frame) {
        player.runFrame();
        compare("frame " + std::to_string(frame));
        // Steps that share no factor with a stage of 100 scatter the pointer but repeat exactly
        // from run to run: frames 1, 2 and 3 go to (37, 53), (74, 6) and (11, 59).
        player.mouseMove((frame * 37) % w, (frame * 53) % h);
        // The button goes down on frames 3, 6, 9 and up on 1, 4, 7. As the move comes first, the
        // press of frame 3 is still held while the pointer moves on frame 4, which makes a drag.
        if (frame % 3 == 0)
            player.mouseDown();
        if (frame % 3 == 1)
            player.mouseUp();
        compare("frame " + std::to_string(frame) + " after input");
    }
    return differences;
}

TEST(PictureChanges, KeptPictureEqualsWholeOneOverTheCorpus) {
    const fs::path corpus = GLIMMER_CORPUS_DIR;
    if (!fs::exists(corpus))
        GTEST_SKIP() << "no reference corpus at " << corpus;
    std::vector<fs::path> movies;
    for (const auto& entry : fs::recursive_directory_iterator(corpus))
        if (entry.is_regular_file() && entry.path().extension() == ".swf")
            movies.push_back(entry.path());
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(movies.begin(), movies.end());
    std::vector<std::string> failures;
    for (const fs::path& path : movies) {
        Player player;
        player.setLogSink({});
        // Bounds the script work, so that one movie with endless scripts does not hold up the
        // whole run.
        player.setScriptActionBudget(200'000);
        // A file the player refuses is passed over, not counted as a difference: this test is
        // about drawing, not loading.
        if (!player.load(path.string()))
            continue;
        player.play();
        // A part of a larger picture, so partial views are covered too.
        const Viewport view{600, 450, 100, 80};
        for (const std::string& d : keptDiffersFromWhole(player, view, 320, 240, 12))
            failures.push_back(fs::relative(path, corpus).string() + ", " + d);
    }
    std::string report;
    for (const std::string& f : failures)
        report += f + "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " movies differ:\n" << report;
}

// Two boxes: the red one moves, changes colour, is replaced over the blue
// one and leaves; nothing changes on the last frames.
std::shared_ptr<Movie> busyMovie() {
    // Both boxes are 30 pixels square. Red starts at x 0, y 0 and blue at x 10, y 15, so they
    // overlap from the first frame on and a change to one has to redraw the other there.
    PlaceObject red = placeNew(1, 1, 0);
    PlaceObject blue = placeNew(2, 2, 200);
    PlaceObject tinted = moveTo(1, 300);
    // Multipliers are in 256ths: red is taken to 0 and the others are kept, so pure red turns
    // black while the box also moves on to 15 pixels.
    tinted.colorTransform = ColorTransform{0, 256, 256, 256, 0, 0, 0, 0};
    // Despite the name, depth 3 is drawn after blue's depth 2. Together with the removal at depth
    // 1 in the same frame, this brings the red box from behind the blue one to its front.
    PlaceObject under = placeNew(3, 1, 250);
    auto m = movie({frame({red, blue}), frame({moveTo(1, 100)}), frame({tinted}),
                    frame({removeAt(1), under}), frame({removeAt(3)}), frame({}), frame({})});
    // Replaces the empty shapes that movie() put under these ids, which would draw nothing.
    m->characters[1] = filledBox(Rect{0, 600, 0, 600}, Rgba{255, 0, 0, 255});
    m->characters[2] = filledBox(Rect{0, 600, 300, 900}, Rgba{0, 0, 255, 255});
    return m;
}

// A mask moving over a sprite whose box moves inside it, and a stroked
// box squeezed flat: a stretched stroke reaches far past its shape.
std::shared_ptr<Movie> maskedMovie() {
    PlaceObject mask = placeNew(1, 1, 0);
    // Clips the depths above the mask up to 3: the sprite at depth 2 is masked, the stroked box at
    // depth 4 is not.
    mask.clipDepth = 3;
    PlaceObject squeezed = placeNew(4, 3, 900);
    // 400 twips times 0.02 leaves 8, less than half a pixel, while the stroke is 60 twips wide.
    // Bounds taken from the squeezed shape alone would miss most of what is drawn.
    squeezed.matrix = Matrix{0.02, 0, 0, 1, 900, 300};
    PlaceObject wider = moveTo(4, 900);
    wider.matrix = Matrix{0.5, 0, 0, 1, 900, 300};
    auto m = movie({frame({mask, placeNew(2, 10, 0), squeezed}), frame({moveTo(1, 500), wider}),
                    frame({moveTo(1, 1000)}), frame({})});
    m->characters[1] = filledBox(Rect{0, 1000, 0, 1000}, Rgba{0, 0, 0, 255});
    m->characters[2] = filledBox(Rect{0, 1800, 0, 1800}, Rgba{0, 160, 0, 255});
    Shape stroked = filledBox(Rect{0, 400, 0, 400}, Rgba{255, 255, 0, 255});
    LineStyle line;
    line.width = 60;
    line.color = Rgba{255, 0, 255, 255};
    stroked.lines.push_back(line);
    // Line styles count from 1, with 0 for none, so the edges have to name the style just added
    // before it is drawn.
    for (Edge& e : stroked.edges)
        e.line = 1;
    m->characters[3] = stroked;
    // The sprite runs on a timeline of its own, three frames long against four. On the root's
    // empty last frame its box still moves, from 10 pixels back to 0.
    addSprite(*m, 10,
              {frame({placeNew(1, 2, 0)}), frame({moveTo(1, 100)}), frame({moveTo(1, 200)})});
    return m;
}

TEST(PictureChanges, MovingRecolouringReorderingMaskingAndRemovingDrawTheSameAsWhole) {
    for (const auto& made : {busyMovie(), maskedMovie()}) {
        Player player;
        ASSERT_TRUE(player.loadMovie(made));
        player.play();
        for (const Viewport view : {Viewport{100, 100, 0, 0}, Viewport{250, 250, 40, 60}}) {
            player.gotoFrame(0);
            // The player remembers what it drew last, but the next comparison starts with a blank
            // surface. Without this, renderChanges would take that surface as up to date and leave
            // its unchanged parts empty.
            player.forgetPicture();
            // Comparing with an empty list, rather than asking whether it is empty, makes a
            // failure print the differing pixels.
            EXPECT_EQ(keptDiffersFromWhole(player, view, 100, 100, 6), std::vector<std::string>{});
        }
    }
}

TEST(PictureChanges, OnlyWhatMovedIsDrawnAndAStillFrameDrawsNothing) {
    Player player;
    ASSERT_TRUE(player.loadMovie(busyMovie()));
    player.play();
    Surface kept(100, 100);
    const Viewport view{100, 100, 0, 0};
    const auto changes = [&] {
        return player.renderChanges(kept, view, ScaleMode::ShowAll, Quality::High);
    };
    // With nothing drawn before, the whole surface counts as changed. The next call finds the same
    // scene and has nothing to do.
    EXPECT_EQ(changes(), (std::vector<PictureRect>{{0, 0, 100, 100}}));
    EXPECT_TRUE(changes().empty());
    player.runFrame(); // the red box moves 5 pixels right
    const std::vector<PictureRect> moved = changes();
    // Old place 0 to 30 and new place 5 to 35 overlap, so one area holds both. The bounds leave
    // room for a margin around the box, yet the area must stay under half the surface; the bare
    // boxes need 35 x 30 pixels.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_LE(moved[0].left, 0);
    EXPECT_GE(moved[0].right, 35);
    EXPECT_LT(moved[0].area(), 100 * 100 / 2);
    // Goes from frame 1 to frame 5, through the recolouring, the swap and the removal. The call
    // after it brings the picture up to date, so that the step to frame 6 is measured alone.
    for (int frame = 0; frame < 4; ++frame)
        player.runFrame();
    changes();
    player.runFrame(); // nothing moves any more
    EXPECT_TRUE(changes().empty());
}

// `who` tells which thing was drawn and `look` what it looked like; a change of either, or of the
// box, is what the cases below vary.
DrawnItem item(std::uint64_t who, std::uint64_t look, PictureRect box) {
    return DrawnItem{who, look, box};
}

TEST(PictureChanges, AreasHoldWhatAppearedWentChangedOrChangedPlace) {
    const PictureRect a{0, 0, 10, 10}, b{100, 0, 110, 10}, c{0, 100, 10, 110};
    const PictureRect aMoved{200, 200, 210, 210};
    struct Case {
        const char* what;
        std::vector<DrawnItem> before, after;
        std::vector<PictureRect> expected;
    };
    // A move gives both the old and the new box, as one must be cleared and the other filled. In a
    // swap the third item keeps its place and is left out. When the same `who` occurs twice the
    // two cannot be told apart, so both boxes are redrawn though nothing changed.
    const Case cases[] = {
        {"nothing changed", {item(1, 1, a), item(2, 2, b)}, {item(1, 1, a), item(2, 2, b)}, {}},
        {"a look changed", {item(1, 1, a), item(2, 2, b)}, {item(1, 9, a), item(2, 2, b)}, {a}},
        {"one moved", {item(1, 1, a)}, {item(1, 1, aMoved)}, {a, aMoved}},
        {"one came", {item(1, 1, a)}, {item(1, 1, a), item(3, 3, c)}, {c}},
        {"one went", {item(1, 1, a), item(3, 3, c)}, {item(1, 1, a)}, {c}},
        {"two swapped",
         {item(1, 1, a), item(2, 2, b), item(3, 3, c)},
         {item(2, 2, b), item(1, 1, a), item(3, 3, c)},
         {a, b}},
        {"met twice", {item(1, 1, a), item(1, 1, b)}, {item(1, 1, a), item(1, 1, b)}, {a, b}},
    };
    for (const Case& test : cases) {
        std::vector<PictureRect> got = changedAreas(test.before, test.after);
        std::vector<PictureRect> expected = test.expected;
        // The order of the areas is not part of what is tested, so both lists are sorted the same
        // way before they are compared.
        const auto order = [](const PictureRect& x, const PictureRect& y) {
            return std::tie(x.left, x.top) < std::tie(y.left, y.top);
        };
        std::sort(got.begin(), got.end(), order);
        std::sort(expected.begin(), expected.end(), order);
        EXPECT_EQ(got, expected) << test.what;
    }
}

TEST(PictureChanges, GatheredAreasCoverEveryPartWithoutOverlapping) {
    std::vector<PictureRect> many;
    // These 40 parts lie apart: lefts differ in steps of 50 with a width of 20, tops in steps of
    // 70 with a height of 30, and a corner would repeat only after 90 parts. Getting down to 8
    // areas thus forces parts that do not touch to be joined.
    for (int i = 0; i < 40; ++i)
        many.push_back({i * 50 % 900, i * 70 % 700, i * 50 % 900 + 20, i * 70 % 700 + 30});
    many.push_back({5, 5, 15, 15}); // touches the first
    const std::vector<PictureRect> gathered = gatherAreas(many, 8);
    EXPECT_LE(gathered.size(), 8u);
    // The intersection equals the part only when a single area holds all of it; a part split
    // between two areas would fail.
    for (const PictureRect& part : many)
        EXPECT_TRUE(std::any_of(gathered.begin(), gathered.end(),
                                [&](const PictureRect& g) { return g.intersect(part) == part; }));
    for (std::size_t i = 0; i < gathered.size(); ++i)
        for (std::size_t j = i + 1; j < gathered.size(); ++j)
            EXPECT_TRUE(gathered[i].intersect(gathered[j]).empty());
}

} // namespace
} // namespace swf::test
