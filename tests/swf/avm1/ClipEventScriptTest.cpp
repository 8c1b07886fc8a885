// What clip events run in a playing movie: onClipEvent handlers, the on…
// methods scripts give clips, classes registered for symbols, the root's
// load, and a movie asking to quit.

#include "ScriptExpr.h"
#include "swf/avm1/Vm.h"
#include "swf/format/ActionCodes.h"
#include "swf/player/ClipEvent.h"
#include "swf/player/Player.h"
#include "swf/writer/MovieWriter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace swf;
using namespace swf::test::expr;

namespace {

using Lines = std::vector<std::string>;

MovieWriter writerFor(std::uint8_t version) {
    MovieOptions options;
    options.version = version;
    // Movies from version 8 on carry a FileAttributes tag, which older versions don't need.
    options.fileAttributes = version >= 8;
    return MovieWriter(options);
}

// Loads the movie and runs it for `frames` frames in all.
Lines play(const MovieWriter& writer, int frames, bool endOnQuit = false) {
    // Loading already plays the first frame, so the loop starts at 1 and `frames` = 1 never calls
    // `runFrame`. Auto start and the trace sink must therefore be set before the bytes are loaded,
    // or the first frame's output would be lost.
    Lines lines;
    Player player;
    player.setLogSink({});
    player.setEndOnQuit(endOnQuit);
    player.setAutoStart(true);
    player.setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    player.loadBytes(writer.bytes());
    for (int frame = 1; frame < frames; ++frame)
        player.runFrame();
    return lines;
}

std::vector<std::uint8_t> script(const std::function<void(Actions&)>& write) {
    Actions a;
    write(a);
    return a.bytes();
}

// An empty sprite with one frame.
std::uint16_t emptySprite(MovieWriter& writer) {
    TimelineWriter frames;
    frames.showFrame();
    return writer.defineSprite(frames);
}

PlaceObject placeAs(std::uint16_t id, std::uint16_t depth, const std::string& name) {
    PlaceObject p;
    p.characterId = id;
    p.depth = depth;
    p.name = name;
    return p;
}

// function () { trace(text); }
Expr tracing(const std::string& text) {
    // The text is captured by value because the expression runs later, when the caller's string
    // may be gone. The empty name makes the function anonymous, so it stays on the stack as a
    // value for `setMember`.
    return [text](Actions& a) {
        Actions body;
        body.trace(text);
        a.defineFunction("", {}, body);
    };
}

TEST(ClipEventScript, HandlersRunWithTheClipAsThisAndAsTarget) {
    MovieWriter writer = writerFor(8);
    PlaceObject clip = placeAs(emptySprite(writer), 1, "a");
    // The two traces check different things: `this` gives the clip's path, while the bare `_name`
    // is looked up in the target, which has to be the clip too.
    clip.clipActions.push_back(ClipAction{clipEventBit(ClipEvent::Load), 0, script([](Actions& a) {
                                              trace(a, var("this"));
                                              trace(a, var("_name"));
                                          })});
    writer.place(clip).showFrame();
    EXPECT_EQ(play(writer, 1), (Lines{"_level0.a", "a"}));
}

TEST(ClipEventScript, MethodsGivenByScriptsRunFromVersion6) {
    for (const std::uint8_t version : {5, 6}) {
        MovieWriter writer = writerFor(version);
        const std::uint16_t sprite = emptySprite(writer);
        // A script ahead of the placement in the frame runs before the clip
        // loads, and already finds it.
        writer.doAction(script([](Actions& a) {
            setMember(a, var("a"), "onLoad", tracing("onLoad"));
            setMember(a, var("a"), "onEnterFrame", tracing("onEnterFrame"));
            setMember(a, var("a"), "onUnload", tracing("onUnload"));
        }));
        writer.place(placeAs(sprite, 1, "a"));
        // Frame 1 places the clip, frame 2 lets it run on and frame 3 removes it. Three frames
        // played thus give one call of each method, in that order; the fourth frame is never
        // reached.
        writer.showFrame().showFrame().remove(1).showFrame().showFrame();
        const Lines expected = version < 6 ? Lines{} : Lines{"onLoad", "onEnterFrame", "onUnload"};
        EXPECT_EQ(play(writer, 3), expected) << int{version};
    }
}

TEST(ClipEventScript, ARegisteredClassMakesPlacedClipsItsInstancesBeforeFrameScriptsRun) {
    for (const std::uint8_t version : {5, 7}) {
        MovieWriter writer = writerFor(version);
        const std::uint16_t sprite = emptySprite(writer);
        // The export name is what links the sprite to the class, as `registerClass` is given
        // "Thing" and not a character number.
        writer.exportAsset(sprite, "Thing");
        writer.doAction(script([](Actions& a) {
            Actions constructor;
            // Reading `_name` inside the constructor shows that the clip already has its name when
            // the constructor runs.
            trace(constructor,
                  binary(str("constructed "), action::Add2, get(var("this"), "_name")));
            a.defineFunction("Thing", {}, constructor);
            setMember(a, get(var("Thing"), "prototype"), "kind", str("thing"));
            evaluate(a, call(var("Object"), "registerClass", {str("Thing"), var("Thing")}));
        }));
        writer.showFrame();
        // Written ahead of the placement in the same frame, yet it must find `kind` from the
        // class's prototype: the clip is placed and constructed before the frame's scripts run.
        // Version 5 finds the clip but no class, hence "undefined".
        writer.doAction(script([](Actions& a) { trace(a, get(var("a"), "kind")); }));
        writer.place(placeAs(sprite, 1, "a")).showFrame();
        const Lines expected = version < 6 ? Lines{"undefined"} : Lines{"constructed a", "thing"};
        EXPECT_EQ(play(writer, 2), expected) << int{version};
    }
}

TEST(ClipEventScript, PlacedClipsCallTheirOnConstructMethod) {
    MovieWriter writer = writerFor(6);
    const std::uint16_t sprite = emptySprite(writer);
    writer.doAction(script([](Actions& a) {
        // Set on the prototype in the first frame, so the clip placed in the second inherits the
        // method before it is constructed.
        setMember(a, get(var("MovieClip"), "prototype"), "onConstruct", tracing("onConstruct"));
    }));
    writer.showFrame();
    writer.place(placeAs(sprite, 1, "a")).showFrame();
    EXPECT_EQ(play(writer, 2), (Lines{"onConstruct"}));
}

// A movie whose first frame registers `constructor` for an exported sprite
// and then runs `attaching`; the second frame traces.
MovieWriter attachingMovie(const Actions& constructor, const Expr& attaching) {
    MovieWriter writer = writerFor(7);
    const std::uint16_t sprite = emptySprite(writer);
    writer.exportAsset(sprite, "Thing");
    writer.doAction(script([&](Actions& a) {
        a.defineFunction("Thing", {}, constructor);
        evaluate(a, call(var("Object"), "registerClass", {str("Thing"), var("Thing")}));
        // Runs in the same block as the registration, so whatever it attaches and constructs
        // counts against that block's allowance.
        attaching(a);
    }));
    writer.showFrame();
    // This trace is how the tests see that the movie goes on after a script was stopped in the
    // first frame.
    writer.doAction(script([](Actions& a) { a.trace("second frame"); })).showFrame();
    return writer;
}

// Name and depth are the same at each call, so calling it in a loop keeps replacing one clip
// instead of piling up new ones.
Expr attachThing() {
    return call(var("_root"), "attachMovie", {str("Thing"), str("thing"), num(1)});
}

struct Played {
    Lines lines;
    Lines log;
};

// Plays two frames, the first during loading, so both budgets are set before that. The log is kept
// apart from the traces, which lets a test count how often a stopped script was reported.
Played playWithBudget(const MovieWriter& writer, std::uint64_t actions,
                      std::size_t bytes = avm1::Vm::kMemoryBudget) {
    Played played;
    Player player;
    player.setScriptActionBudget(actions);
    player.setScriptMemoryBudget(bytes);
    player.setAutoStart(true);
    player.setTraceSink([&](std::string_view line) { played.lines.emplace_back(line); });
    player.setLogSink([&](std::string_view line) { played.log.emplace_back(line); });
    player.loadBytes(writer.bytes());
    player.runFrame();
    return played;
}

TEST(ClipEventScript, ConstructorsRunByAttachMovieDrawOnTheAttachingScriptsAllowance) {
    // n = 0; while (n < 100000) { attachMovie(...); n++; } trace(n): far more
    // actions than the allowance, however many constructors run in between.
    const MovieWriter writer = attachingMovie(Actions(), [](Actions& a) {
        assign(a, "n", num(0));
        a.label("top");
        // The condition is negated because the only branch is a jump taken when true: once n
        // reaches 100000 it leaves for "done", otherwise the body follows.
        binary(var("n"), action::Less2, num(100000))(a);
        a.op(action::Not).ifTrue("done");
        evaluate(a, attachThing());
        assign(a, "n", binary(var("n"), action::Add2, num(1)));
        a.jump("top").label("done");
        trace(a, var("n"));
    });
    // 20,000 actions can't cover 100,000 rounds, so the script is stopped and trace(n) never runs.
    // If each constructor brought a fresh allowance, the loop would reach its end and a number
    // would be traced.
    const Played played = playWithBudget(writer, 20'000);
    EXPECT_EQ(played.lines, (Lines{"second frame"}));
    EXPECT_EQ(played.log.size(), 1u);
}

TEST(ClipEventScript, ARunawayConstructorStopsTheScriptThatAttachedItOnceAndTheMoviePlaysOn) {
    Actions endless;
    // Jumps to itself for ever, so nothing but the action budget can end it.
    endless.label("top").jump("top");
    const MovieWriter writer = attachingMovie(endless, [](Actions& a) {
        evaluate(a, attachThing());
        // Would be heard if just the constructor were stopped and its caller went on. The single
        // log entry likewise shows that constructor and caller are stopped as one script.
        a.trace("after attaching");
    });
    const Played played = playWithBudget(writer, 20'000);
    EXPECT_EQ(played.lines, (Lines{"second frame"}));
    EXPECT_EQ(played.log.size(), 1u);
}

TEST(ClipEventScript, AFramesScriptsShareOneBudget) {
    // A runaway first block spends the frame's budget: the block after it in
    // the same frame does not run, the next frame's scripts do, and the stop
    // is logged once.
    MovieWriter writer = writerFor(7);
    Actions endless;
    endless.label("top").jump("top");
    writer.doAction(endless.bytes());
    writer.doAction(script([](Actions& a) { a.trace("same frame"); })).showFrame();
    writer.doAction(script([](Actions& a) { a.trace("second frame"); })).showFrame();
    const Played played = playWithBudget(writer, 20'000);
    // "same frame" is missing although its block is tiny: it finds the budget already spent.
    EXPECT_EQ(played.lines, (Lines{"second frame"}));
    EXPECT_EQ(played.log.size(), 1u);
}

TEST(ClipEventScript, AFramesScriptsShareOneMemoryBudget) {
    // Each block makes a 640 KB bitmap: two in one frame are more than the
    // frame may make, the next frame starts afresh.
    const auto makingBitmap = [](const char* then) {
        return script([then](Actions& a) {
            detail::pushArguments(a, {num(400), num(400)});
            get(var("flash"), "display")(a);
            a.push({"BitmapData"}).op(action::NewMethod);
            // The bitmap is dropped at once, but what it took still counts for the frame. The
            // trace comes last, so it is heard only if the bitmap could be made.
            a.op(action::Pop).trace(then);
        });
    };
    MovieWriter writer = writerFor(8);
    writer.doAction(makingBitmap("first block"));
    writer.doAction(makingBitmap("same frame")).showFrame();
    writer.doAction(makingBitmap("second frame")).showFrame();
    // The limit is 1,048,576 bytes. One bitmap takes 400 * 400 * 4 = 640,000 and fits; a second in
    // the same frame would bring the total to 1,280,000. The action budget is far from used up.
    const Played played = playWithBudget(writer, 20'000, 1u << 20);
    EXPECT_EQ(played.lines, (Lines{"first block", "second frame"}));
    EXPECT_EQ(played.log.size(), 1u);
}

TEST(ClipEventScript, TheRootLoadsAfterItsFirstFrameScripts) {
    MovieWriter writer = writerFor(6);
    writer.doAction(script([](Actions& a) {
        // The handler is set by the root's own first script and is still in time, since the root's
        // load comes after it.
        setMember(a, var("this"), "onLoad", tracing("loaded"));
        a.trace("first frame");
    }));
    writer.showFrame();
    EXPECT_EQ(play(writer, 1), (Lines{"first frame", "loaded"}));
}

TEST(ClipEventScript, AMovieAskingToQuitStopsOnlyWhereTheHostLetsIt) {
    MovieWriter writer = writerFor(6);
    writer.doAction(script([](Actions& a) { a.trace("one"); })).showFrame();
    writer.doAction(script([](Actions& a) { a.trace("two").getUrl("FSCommand:quit", ""); }));
    writer.showFrame();
    writer.doAction(script([](Actions& a) { a.trace("three"); })).showFrame();
    // Stops on the last frame, since six frames are played and the movie has four; without it the
    // movie could start over and trace "one" again.
    writer.doAction(script([](Actions& a) { a.op(action::Stop); })).showFrame();
    // "two" is heard because it is traced before the request to quit, in the same script. The same
    // movie is then played with the host refusing, which changes nothing but the flag.
    EXPECT_EQ(play(writer, 6, true), (Lines{"one", "two"}));
    EXPECT_EQ(play(writer, 6, false), (Lines{"one", "two", "three"}));
}

TEST(ClipEventScript, EachCommandToTheHostIsLoggedOnce) {
    MovieWriter writer = writerFor(6);
    writer.doAction(script(
        [](Actions& a) { a.getUrl("FSCommand:fullscreen", "true").getUrl("FSCommand:quit", ""); }));
    writer.showFrame().showFrame();
    Lines log;
    Player player;
    player.setLogSink([&](std::string_view line) { log.emplace_back(line); });
    player.setAutoStart(true);
    player.setLoop(true);
    player.loadBytes(writer.bytes());
    // Loading plus five more frames takes the looping two-frame movie through its first frame
    // three times, so both commands are given repeatedly while the log must hold each just once.
    for (int frame = 0; frame < 5; ++frame)
        player.runFrame();
    EXPECT_EQ(log, (Lines{"fscommand fullscreen true", "fscommand quit"}));
    // `setEndOnQuit` was not called here, so the request to quit is logged but leaves the player
    // running.
    EXPECT_FALSE(player.quit());
}

} // namespace
