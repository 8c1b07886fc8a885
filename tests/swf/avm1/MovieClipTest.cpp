// MovieClip methods and display properties as scripts see them: depths and
// script-made clips, the transform properties and their quirks, bounds,
// coordinate changes and hit tests.

#include "ScriptExpr.h"
#include "swf/format/ActionCodes.h"
#include "swf/player/ClipCensus.h"
#include "swf/player/Player.h"
#include "swf/writer/MovieWriter.h"
#include "swf/writer/ShapeBuilder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace swf;
using namespace swf::test::expr;

namespace {

using Lines = std::vector<std::string>;
using Script = std::function<void(Actions&)>;

// A movie with a sprite holding a 100 px square from (0, 0), exported as
// "Box" and placed by the timeline as "box" at depth 1, at (10, 20), and one
// holding the lower left half of such a square, exported as "Wedge". Each
// script is one frame; `moveOnFrame2` makes the timeline move the box to
// (300, 300) on the second frame.
struct BoxMovie {
    // The file attributes are written from version 8 on, so a test that lowers this also gets a
    // file without them.
    std::uint8_t version = 8;
    // Has an effect only when play is given at least two scripts, since the move is written with
    // the second one.
    bool moveOnFrame2 = false;

    // Writes a whole movie into memory, loads it into a fresh player and returns the traced lines
    // in order. Characters are defined before anything places or exports them, because those tags
    // refer to them by id.
    Lines play(const std::vector<Script>& frames) const {
        MovieOptions options;
        options.version = version;
        options.fileAttributes = version >= 8;
        MovieWriter writer(options);
        // Shape and matrix units are twips, 20 to a pixel, so 2000 is 100 pixels.
        const std::uint16_t square =
            writer.defineShape(solidRectangle(Rect{0, 2000, 0, 2000}, Rgba{255, 0, 0, 255}));
        TimelineWriter spriteFrames;
        spriteFrames.place(square, 1).showFrame();
        const std::uint16_t sprite = writer.defineSprite(spriteFrames);
        writer.exportAsset(sprite, "Box");
        ShapeBuilder wedge;
        wedge.fill1(wedge.addFill(FillStyle{}));
        // The corners (0, 0), (100, 100) and (0, 100) in pixels: a point is inside when its y is
        // greater than its x. The hit tests by shape rely on this.
        wedge.moveTo(0, 0).lineTo(2000, 2000).lineTo(0, 2000).lineTo(0, 0);
        TimelineWriter wedgeFrames;
        wedgeFrames.place(writer.defineShape(wedge.build()), 1).showFrame();
        writer.exportAsset(writer.defineSprite(wedgeFrames), "Wedge");
        PlaceObject box;
        box.depth = 1;
        box.characterId = sprite;
        // 200 and 400 twips are the 10 and 20 pixels that the expected positions start from.
        box.matrix = Matrix::translate(200, 400);
        box.name = "box";
        writer.place(box);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // The move is written ahead of the second frame's script, so a trace in that script
            // sees where the timeline left the box.
            if (i == 1 && moveOnFrame2) {
                PlaceObject move;
                move.depth = 1;
                // With this flag and no character id, the tag changes what already sits at depth 1
                // instead of placing another clip.
                move.move = true;
                move.matrix = Matrix::translate(6000, 6000);
                writer.place(move);
            }
            Actions script;
            frames[i](script);
            writer.doAction(script.bytes()).showFrame();
        }
        // Declared before the player so that it outlives the trace sink, which holds a reference
        // to it.
        Lines lines;
        Player player;
        // Has to be set before play, which already runs the first frame's script.
        player.setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
        player.loadBytes(writer.bytes());
        player.play();
        // Starts at 1 because play has run the first frame: a single script needs no further step,
        // and two scripts need one.
        for (std::size_t i = 1; i < frames.size(); ++i)
            player.runFrame();
        return lines;
    }

    Lines run(const Script& script) const { return play({script}); }
};

// The name is looked up when the script evaluates it, so once the clip is renamed or removed this
// gives undefined.
Expr box() {
    return var("box");
}

// Makes a script that traces the values in order, one line each. The list is captured by copy
// because the script is run after this call has returned.
Script traces(std::vector<Expr> values) {
    return [values](Actions& a) {
        for (const Expr& value : values)
            trace(a, value);
    };
}

// Statements then traces, as one frame.
Script then(std::function<void(Actions&)> statements, std::vector<Expr> values) {
    // Traces made by the statements come before those of the values, so expected lines have to be
    // listed in that order.
    return [statements, values](Actions& a) {
        statements(a);
        traces(values)(a);
    };
}

// One row of the property table: the statements to run on the box, the values to read afterwards
// and the lines they should trace.
struct PropertyCase {
    const char* what;
    std::function<void(Actions&)> statements;
    std::vector<Expr> values;
    Lines expected;
};

TEST(MovieClipProperties, ReadBackAsThePlayerKeepsThem) {
    // Where a row expects a rounded number, it follows from how the value is stored. An alpha of
    // 33 becomes 33 * 256 / 100 = 84.48, is cut to 84, and reads back as 84 / 256 = 32.8125%. A
    // turn of 270 reads back as 270 - 360 = -90.
    const PropertyCase cases[] = {
        {"positions lose what is finer than a twip",
         [](Actions& a) {
             // 10.09 pixels are 201.8 twips, cut to 201, which is 10.05.
             setMember(a, box(), "_x", num(10.09));
             // -66.6 twips become -66, or -3.3: the cut goes toward zero, as rounding down would
             // give -3.35.
             setMember(a, box(), "_y", num(-3.33));
         },
         {get(box(), "_x"), get(box(), "_y")},
         {"10.05", "-3.3"}},
        {"alpha is kept in 8.8 fixed point",
         [](Actions& a) { setMember(a, box(), "_alpha", num(33)); },
         {get(box(), "_alpha")},
         {"32.8125"}},
        {"turns come back within a half turn either way",
         [](Actions& a) { setMember(a, box(), "_rotation", num(270)); },
         {get(box(), "_rotation")},
         {"-90"}},
        {"an infinite turn is kept as NaN",
         [](Actions& a) { setMember(a, box(), "_rotation", num(1.0 / 0.0)); },
         {get(box(), "_rotation"), get(box(), "_xscale")},
         {"NaN", "100"}},
        {"a scale set after a turn keeps the turn",
         [](Actions& a) {
             // The turn has to come first, as the row is about what a later change of scale does
             // to it.
             setMember(a, box(), "_rotation", num(90));
             setMember(a, box(), "_xscale", num(50));
         },
         {get(box(), "_rotation"), get(box(), "_xscale"), get(box(), "_yscale")},
         {"90", "50", "100"}},
        {"a flip is a negative scale, not a half turn",
         [](Actions& a) { setMember(a, box(), "_xscale", num(-42)); },
         {get(box(), "_xscale"), get(box(), "_rotation")},
         {"-42", "0"}},
        {"NaN and undefined change nothing",
         [](Actions& a) {
             // Letters convert to NaN, so the box keeps the 10 that the timeline gave it.
             setMember(a, box(), "_x", str("left"));
             setMember(a, box(), "_xscale", undefined());
         },
         {get(box(), "_x"), get(box(), "_xscale")},
         {"10", "100"}},
        {"visibility is a number: a string of letters leaves it",
         [](Actions& a) {
             // The string becomes NaN, not 0, so the clip stays visible. The trace in between
             // records that before a real 0 hides it.
             setMember(a, box(), "_visible", str("false"));
             trace(a, get(box(), "_visible"));
             setMember(a, box(), "_visible", num(0));
         },
         {get(box(), "_visible")},
         {"true", "false"}},
        {"width and height measure the content in the parent's space",
         [](Actions& a) { setMember(a, box(), "_xscale", num(50)); },
         {get(box(), "_width"), get(box(), "_height")},
         {"50", "100"}},
        {"setting the width scales to fit",
         [](Actions& a) { setMember(a, box(), "_width", num(250)); },
         {get(box(), "_xscale"), get(box(), "_width")},
         {"250", "250"}},
        {"a renamed clip answers to its new path",
         [](Actions& a) { setMember(a, box(), "_name", str("crate")); },
         {get(var("crate"), "_target"), get(var("crate"), "_name"), var("box")},
         {"/crate", "crate", "undefined"}},
        {"display property names ignore case in every version",
         [](Actions& a) { setMember(a, box(), "_X", num(7)); },
         {get(box(), "_x"), get(box(), "_XSCALE")},
         {"7", "100"}},
        {"the player's own settings",
         [](Actions&) {},
         {get(box(), "_quality"), get(box(), "_highquality"), get(box(), "_soundbuftime"),
          get(box(), "_framesloaded"), get(box(), "_droptarget")},
         {"HIGH", "1", "5", "1", ""}},
    };
    // Each row gets a new movie, so no property set by one row can leak into the next; the text
    // names the row that failed.
    for (const PropertyCase& c : cases)
        EXPECT_EQ(BoxMovie{}.run(then(c.statements, c.values)), c.expected) << c.what;
}

TEST(MovieClipProperties, QualityNamesAreReadWhateverTheirCase) {
    const Lines lines = BoxMovie{}.run(then(
        [](Actions& a) {
            setMember(a, box(), "_quality", str("low"));
            trace(a, get(box(), "_quality"));
            trace(a, get(box(), "_highquality"));
            setMember(a, box(), "_quality", str("nonsense"));
            trace(a, get(box(), "_quality"));
            // _highquality is the same setting as a number: LOW reads as 0, the default HIGH as 1,
            // and writing 2 gives BEST.
            setMember(a, box(), "_highquality", num(2));
        },
        {get(box(), "_quality")}));
    EXPECT_EQ(lines, (Lines{"LOW", "0", "LOW", "BEST"}));
}

TEST(MovieClipProperties, TheTimelineNoLongerMovesWhatAScriptMoved) {
    struct Case {
        const char* what;
        Script first;
        Lines expected;
    };
    // The expected value is _x on the second frame: 300 if the timeline's move took effect, 10 if
    // it was ignored. The script changes _y or _alpha, never _x, so a 10 shows that touching one
    // of these holds the whole placement.
    const Case cases[] = {
        {"untouched, the timeline moves it", [](Actions&) {}, {"300"}},
        {"moved by a script, it stays",
         [](Actions& a) { setMember(a, box(), "_y", num(5)); },
         {"10"}},
        {"faded by a script, it stays",
         [](Actions& a) { setMember(a, box(), "_alpha", num(50)); },
         {"10"}},
        {"made visible by a script, the timeline still moves it",
         [](Actions& a) { setMember(a, box(), "_visible", boolean(true)); },
         {"300"}},
    };
    for (const Case& c : cases) {
        BoxMovie movie;
        movie.moveOnFrame2 = true;
        // The first script runs on frame 1, then the move is applied, then the second script reads
        // the position.
        EXPECT_EQ(movie.play({c.first, traces({get(box(), "_x")})}), c.expected) << c.what;
    }
}

TEST(MovieClipDepths, ScriptsPlaceClipsAtTheirOwnDepths) {
    const Lines lines = BoxMovie{}.run([](Actions& a) {
        trace(a, call(var("_root"), "createEmptyMovieClip", {str("empty"), num(5)}));
        trace(a, call(var("empty"), "getDepth"));
        // One above the highest depth in use, here the 5 of the new clip.
        trace(a, call(var("_root"), "getNextHighestDepth"));
        trace(a, call(var("_root"), "getInstanceAtDepth", {num(5)}));
        // Scripts see timeline depths lowered by 16384, so depth 1 reads as -16383. This keeps
        // placed clips below those that scripts put at 0 and up.
        trace(a, call(box(), "getDepth"));
        trace(a, call(var("_root"), "getInstanceAtDepth", {num(-1000)}));
        trace(a, get(var("empty"), "_width"));
    });
    EXPECT_EQ(lines,
              (Lines{"_level0.empty", "5", "6", "_level0.empty", "-16383", "undefined", "0"}));
}

TEST(MovieClipDepths, AttachedClipsComeFromExportNames) {
    const Lines lines = BoxMovie{}.run([](Actions& a) {
        // The asset was exported as "Box": the lower-case name shows that export names are matched
        // without regard to case. The object's members are copied to the new clip, which is where
        // its _x of 40 comes from.
        trace(a, call(var("_root"), "attachMovie",
                      {str("box"), str("copy"), num(3),
                       object({{"_x", num(40)}, {"tag", str("t")}})}));
        trace(a, get(var("copy"), "_x"));
        trace(a, get(var("copy"), "tag"));
        trace(a, get(var("copy"), "_width"));
        trace(a, call(var("_root"), "attachMovie", {str("Nothing"), str("none"), num(4)}));
        // One past the highest depth accepted, so nothing is made; the next call uses the limit
        // itself and succeeds with the same name.
        trace(a, call(var("_root"), "attachMovie", {str("Box"), str("deep"), num(2130690045)}));
        trace(a, call(var("_root"), "attachMovie", {str("Box"), str("deep"), num(2130690044)}));
    });
    EXPECT_EQ(lines,
              (Lines{"_level0.copy", "40", "t", "100", "undefined", "undefined", "_level0.deep"}));
}

TEST(MovieClipDepths, DuplicatesCopyTheTransformButNotTheVariables) {
    const Lines lines = BoxMovie{}.run([](Actions& a) {
        // The copy should show both kinds of placement: this scale set by a script and the _x of
        // 10 from the timeline.
        setMember(a, box(), "_xscale", num(200));
        setMember(a, box(), "mine", num(1));
        trace(a, call(box(), "duplicateMovieClip", {str("twin"), num(7)}));
        trace(a, get(var("twin"), "_x"));
        trace(a, get(var("twin"), "_xscale"));
        trace(a, get(var("twin"), "mine"));
        trace(a, call(var("twin"), "getDepth"));
    });
    EXPECT_EQ(lines, (Lines{"_level0.twin", "10", "200", "undefined", "7"}));
}

TEST(MovieClipDepths, DuplicatesGiveNothingBackBeforeVersion6) {
    BoxMovie movie;
    movie.version = 5;
    // The call gives undefined although the clip is made, as the lookup of twin shows.
    const Lines lines = movie.run([](Actions& a) {
        trace(a, call(box(), "duplicateMovieClip", {str("twin"), num(7)}));
        trace(a, var("twin"));
        // Read as a member and not called: in a version 5 movie the method itself is not there.
        trace(a, get(box(), "getNextHighestDepth"));
    });
    EXPECT_EQ(lines, (Lines{"undefined", "_level0.twin", "undefined"}));
}

TEST(MovieClipDepths, OnlyClipsAtScriptDepthsCanBeRemoved) {
    const Lines lines = BoxMovie{}.run([](Actions& a) {
        // The box is at -16383, below the script depths, so this call must leave it in place.
        evaluate(a, call(box(), "removeMovieClip"));
        trace(a, var("box"));
        // Depth 0 is the lowest one checked here from which a clip can be removed.
        evaluate(a, call(var("_root"), "createEmptyMovieClip", {str("made"), num(0)}));
        evaluate(a, call(var("made"), "removeMovieClip"));
        trace(a, var("made"));
        // A timeline clip swapped up to a script depth can go.
        evaluate(a, call(box(), "swapDepths", {num(10)}));
        trace(a, call(box(), "getDepth"));
        evaluate(a, call(box(), "removeMovieClip"));
        trace(a, var("box"));
    });
    EXPECT_EQ(lines, (Lines{"_level0.box", "undefined", "10", "undefined"}));
}

TEST(MovieClipDepths, TheRootIsNeitherDuplicatedNorMoved) {
    const Lines lines = BoxMovie{}.run([](Actions& a) {
        trace(a, call(var("_root"), "duplicateMovieClip", {str("twin"), num(7)}));
        // The same request through the older action, which takes source, new name and depth from
        // the stack. Both routes must refuse the root, so twin stays undefined.
        a.push({"_root", "twin", 8.0}).op(action::CloneSprite);
        evaluate(a, call(var("_root"), "swapDepths", {num(3)}));
        trace(a, var("twin"));
        // The root's depth of 0 less 16384; the swap to 3 had no effect.
        trace(a, call(var("_root"), "getDepth"));
    });
    EXPECT_EQ(lines, (Lines{"undefined", "undefined", "-16384"}));
}

TEST(MovieClipDepths, SwappingTradesPlacesWithASibling) {
    const Lines lines = BoxMovie{}.run([](Actions& a) {
        evaluate(a, call(var("_root"), "createEmptyMovieClip", {str("other"), num(3)}));
        // The two trade depths: the box goes from -16383 to 3 and the other clip takes its place.
        evaluate(a, call(box(), "swapDepths", {var("other")}));
        trace(a, call(box(), "getDepth"));
        trace(a, call(var("other"), "getDepth"));
        // A path is read from the clip itself.
        evaluate(a, call(box(), "swapDepths", {str("_parent.other")}));
        // Back at -16383, so the path was found. Read from the root instead, _parent would lead
        // nowhere and the box would still be at 3.
        trace(a, call(box(), "getDepth"));
        trace(a, call(var("_root"), "getInstanceAtDepth", {num(3)}));
    });
    EXPECT_EQ(lines, (Lines{"3", "-16383", "-16383", "_level0.other"}));
}

TEST(MovieClipGeometry, BoundsInTheClipsOwnOrAnotherSpace) {
    const Lines lines = BoxMovie{}.run([](Actions& a) {
        // Without an argument the bounds are in the box's own space, 0 to 100. Seen from the root
        // they are shifted by its position, 10 and 20.
        assign(a, "own", call(box(), "getBounds"));
        for (const char* edge : {"xMin", "xMax", "yMin", "yMax"})
            trace(a, get(var("own"), edge));
        assign(a, "seen", call(box(), "getBounds", {var("_root")}));
        for (const char* edge : {"xMin", "xMax", "yMin", "yMax"})
            trace(a, get(var("seen"), edge));
    });
    EXPECT_EQ(lines, (Lines{"0", "100", "0", "100", "10", "110", "20", "120"}));
}

TEST(MovieClipGeometry, PointsMoveBetweenTheClipAndTheStage) {
    const Lines lines = BoxMovie{}.run([](Actions& a) {
        setMember(a, box(), "_xscale", num(200));
        assign(a, "p", object({{"x", num(5)}, {"y", num(5)}}));
        // Changes the object it is given: x becomes 10 + 2 * 5 = 20 and y becomes 20 + 5 = 25. The
        // next call takes the same object back to (5, 5).
        evaluate(a, call(box(), "localToGlobal", {var("p")}));
        trace(a, get(var("p"), "x"));
        trace(a, get(var("p"), "y"));
        evaluate(a, call(box(), "globalToLocal", {var("p")}));
        trace(a, get(var("p"), "x"));
        trace(a, get(var("p"), "y"));
        // Strings are not numbers here: the point stays as it is.
        assign(a, "q", object({{"x", str("5")}, {"y", num(5)}}));
        evaluate(a, call(box(), "localToGlobal", {var("q")}));
        // A y of 5, where a converted point would have 25, shows that one bad coordinate stops the
        // change of both.
        trace(a, get(var("q"), "y"));
    });
    EXPECT_EQ(lines, (Lines{"20", "25", "5", "5", "5"}));
}

TEST(MovieClipGeometry, HitTestsByBoxOrByShape) {
    // The box sits from (10, 20) to (110, 120); the wedge leaves the upper
    // right half of its box empty.
    const Lines lines = BoxMovie{}.run([](Actions& a) {
        trace(a, call(box(), "hitTest", {num(50), num(50)}));
        trace(a, call(box(), "hitTest", {num(5), num(50)}));
        trace(a, call(box(), "hitTest", {num(50), num(50), boolean(true)}));
        evaluate(a, call(var("_root"), "attachMovie", {str("Wedge"), str("wedge"), num(9)}));
        setMember(a, var("wedge"), "_x", num(200));
        // The wedge now spans 200 to 300 across and 0 to 100 down. This point is (80, 20) inside
        // it: in the box, but with y less than x outside the shape, so the same point fails with
        // the flag set.
        trace(a, call(var("wedge"), "hitTest", {num(280), num(20)}));
        trace(a, call(var("wedge"), "hitTest", {num(280), num(20), boolean(true)}));
        trace(a, call(var("wedge"), "hitTest", {num(220), num(80), boolean(true)}));
        // Depth 1 for a script is not the timeline's depth 1, so this clip does not replace the
        // box.
        evaluate(a, call(var("_root"), "attachMovie", {str("Box"), str("near"), num(1)}));
        setMember(a, var("near"), "_x", num(100));
        trace(a, call(box(), "hitTest", {var("near")}));
        // The box ends at x = 110, so moving the clip from 100 to 111 takes it from overlapping to
        // just clear.
        setMember(a, var("near"), "_x", num(111));
        trace(a, call(box(), "hitTest", {var("near")}));
        trace(a, call(box(), "hitTest"));
    });
    EXPECT_EQ(lines,
              (Lines{"true", "false", "true", "true", "false", "true", "true", "false", "false"}));
}

// new flash.geom.<name>(args…)
Expr newGeom(const std::string& name, Exprs args) {
    // NewMethod takes the name from the top of the stack, then the object, then the arguments, so
    // they are pushed in the reverse order.
    return [name, args](Actions& a) {
        detail::pushArguments(a, args);
        get(var("flash"), "geom")(a);
        a.push({name}).op(action::NewMethod);
    };
}

TEST(MovieClipTransform, ReadsAndWritesTheClipThroughAView) {
    const Lines lines = BoxMovie{}.run([](Actions& a) {
        // Kept in a variable to show that it is a live view: later writes to its members change
        // the box itself.
        assign(a, "view", get(box(), "transform"));
        trace(a, get(get(var("view"), "matrix"), "tx"));
        setMember(a, var("view"), "matrix",
                  newGeom("Matrix", {num(2), num(0), num(0), num(1), num(30), num(40.06)}));
        // The matrix gives _x its 30 and _xscale its 200, from the first entry of 2. The 40.06 is
        // 801.2 twips, cut to 801, which is 40.05.
        trace(a, get(box(), "_x"));
        trace(a, get(box(), "_y"));
        trace(a, get(box(), "_xscale"));
        setMember(a, var("view"), "colorTransform",
                  newGeom("ColorTransform", {num(1), num(1), num(1), num(0.5), num(10)}));
        // The fourth argument, 0.5, is the alpha multiplier and reads as 50%; the fifth is the red
        // offset, read back through a newly fetched transform.
        trace(a, get(box(), "_alpha"));
        trace(a, get(get(get(box(), "transform"), "colorTransform"), "redOffset"));
        // Anything but a Matrix leaves the clip as it is.
        setMember(a, var("view"), "matrix", object({{"a", num(5)}}));
        trace(a, get(box(), "_xscale"));
        // The root adds no shift of its own, so the combined matrix has the clip's own 30.
        trace(a, get(get(var("view"), "concatenatedMatrix"), "tx"));
    });
    EXPECT_EQ(lines, (Lines{"10", "30", "40.05", "200", "50", "10", "200", "30"}));
}

TEST(MovieClipLoading, TheRootCountsTheWholeFile) {
    const Lines lines = BoxMovie{}.run([](Actions& a) {
        trace(a, binary(call(var("_root"), "getBytesTotal"), action::Equals2,
                        call(var("_root"), "getBytesLoaded")));
        // Compared with a loose lower bound because the exact size depends on how the writer
        // encodes the file.
        trace(a, binary(call(var("_root"), "getBytesTotal"), action::Greater, num(100)));
        // The sprite's own tags: one placement, a frame end and the end.
        trace(a, call(box(), "getBytesTotal"));
    });
    // The frame end and the end tag have no body and take 2 bytes each, which leaves 8 of the 12
    // for the placement.
    EXPECT_EQ(lines, (Lines{"true", "true", "12"}));
}

// for (i = 0; i < count; i++) body
void repeat(Actions& a, const std::string& label, int count,
            const std::function<void(Actions&)>& body) {
    // The body is recorded once and the script does the looping. The test comes after it, so it
    // runs at least once even for a count of 0. Labels must differ within a script, and `i` is
    // left equal to the count.
    assign(a, "i", num(0));
    a.label(label);
    body(a);
    assign(a, "i", binary(var("i"), action::Add2, num(1)));
    binary(var("i"), action::Less2, num(count))(a);
    a.ifTrue(label);
}

// Gives a boolean, which counts as 1 or 0 when added to a number; the test below uses that to
// count.
Expr isNot(Expr value) {
    return [value](Actions& a) {
        value(a);
        a.op(action::Not);
    };
}

TEST(MovieClipLimits, LongNamesTakeTheirShareOfTheMovieUntilTheClipsGo) {
    const Lines lines = BoxMovie{}.run([](Actions& a) {
        // At 40,000 characters a name, 2000 copies would need 80 million, which is meant to be
        // more than the movie may hold.
        assign(a, "stem", str(std::string(40'000, 'n')));
        // Evaluated anew at each use with the current `i`, so each copy gets its own name and the
        // second loop can build the same names again.
        const Expr longName = binary(var("stem"), action::Add2, var("i"));
        assign(a, "made", num(0));
        repeat(a, "duplicate", 2000, [&](Actions& b) {
            assign(b, "copy",
                   call(box(), "duplicateMovieClip",
                        {longName, binary(var("i"), action::Add2, num(1))}));
            // Adds 1 when a clip came back and 0 when the copy was refused.
            assign(b, "made",
                   binary(var("made"), action::Add2,
                          isNot(binary(var("copy"), action::Equals2, undefined()))));
        });
        trace(a, binary(var("made"), action::Greater, num(100)));
        // Some copies must have been refused, or the limit was never reached and the rest of the
        // test proves nothing.
        trace(a, binary(var("made"), action::Less2, num(2000)));
        // Removing the copies gives their names' share back.
        repeat(a, "remove", 2000, [&](Actions& b) {
            // Goes through all 2000 names, including those never made; a call on these must not
            // stop the script.
            evaluate(b, call(at(var("_root"), longName), "removeMovieClip"));
        });
        // `i` is 2000 here, so the name is new, and depth 1 is free again. False means a clip was
        // made, which needs the share of the removed ones.
        trace(a, binary(call(box(), "duplicateMovieClip", {longName, num(1)}), action::Equals2,
                        undefined()));
    });
    EXPECT_EQ(lines, (Lines{"true", "true", "false"}));
}

TEST(MovieClipLimits, AFieldsTextIsCutWhereTheMoviesShareEnds) {
    const Lines lines = BoxMovie{}.run([](Actions& a) {
        assign(a, "text", str("x"));
        // Doubling one character 21 times gives 2^21 = 2,097,152, more than the field can hold.
        repeat(a, "double", 21, [](Actions& b) {
            assign(b, "text", binary(var("text"), action::Add2, var("text")));
        });
        assign(a, "field",
               call(var("_root"), "createTextField",
                    {str("t"), num(1), num(0), num(0), num(100), num(20)}));
        setMember(a, var("field"), "text", var("text"));
        // The script's own string keeps its full length; the cut applies to what the field stores.
        trace(a, get(var("text"), "length"));
        trace(a, get(get(var("field"), "text"), "length"));
        // Replacing the text must free the share of the long one, so the short text fits whole.
        setMember(a, var("field"), "text", str("short"));
        trace(a, get(var("field"), "text"));
    });
    // The field's fixed cost comes off the limit first and the rest is divided by the cost of one
    // character, rounding down. This holds while the field is the only thing in the movie that
    // counts toward the limit, so adding script-made clips to the test would change the number.
    constexpr std::size_t fits =
        (ClipCensus::kMaxHeldBytes - ClipCensus::kScriptFieldBytes) / ClipCensus::kTextCharBytes;
    EXPECT_EQ(lines, (Lines{"2097152", std::to_string(fits), "short"}));
}

} // namespace
