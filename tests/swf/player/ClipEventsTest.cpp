// The player's order of clip events and frame scripts, seen through a runner
// that writes down what it is asked to run instead of running it.

#include "MovieFixture.h"
#include "swf/player/ActionQueue.h"
#include "swf/player/ActionRunner.h"
#include "swf/player/Clip.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace swf;
using namespace swf::test;

namespace {

using Lines = std::vector<std::string>;

// Gives the words used in the expected logs. Events without a word of their own all become
// "other", so a test that needs to tell another event apart must add a case here.
std::string eventName(ClipEvent event) {
    switch (event) {
    case ClipEvent::Initialize:
        return "init";
    case ClipEvent::Construct:
        return "construct";
    case ClipEvent::Load:
        return "load";
    case ClipEvent::EnterFrame:
        return "enterFrame";
    case ClipEvent::Unload:
        return "unload";
    default:
        return "other";
    }
}

// The root is recognised by having no parent. Clips that share a name look the same in the log,
// which matters where a sprite is placed twice.
std::string nameOf(const Clip& clip) {
    return clip.parent() ? clip.name() : "root";
}

// Frame scripts are told apart by their first byte.
class Recorder final : public ActionRunner {
  public:
    Lines log;
    std::set<std::string> unloadMethods; // clips whose object has onUnload

    // Logs the clip's name and the script's first byte, as in "a 2". Init actions arrive here as
    // well as frame scripts. An empty script is logged as 0, so a marker of 0 could not be told
    // from it.
    void run(std::span<const std::uint8_t> actions, Clip& clip, RunContext&) override {
        log.push_back(nameOf(clip) + " " + std::to_string(actions.empty() ? 0 : actions[0]));
    }
    // Logs the request whether or not the clip has a handler for the event, which is why lines
    // such as "root enterFrame" turn up in movies without handlers.
    void runEvent(Clip& clip, ClipEvent event, RunContext&) override {
        log.push_back(nameOf(clip) + " " + eventName(event));
    }
    // Answers yes for onUnload alone, and only for clips named in unloadMethods; a question about
    // any other method gets no.
    bool hasMethod(Clip& clip, std::string_view method) override {
        return method == "onUnload" && unloadMethods.contains(nameOf(clip));
    }
};

DoAction script(std::uint8_t marker) {
    return actions({marker});
}

// Handlers only need their event bits here: the recorder runs no bytes.
std::vector<ClipAction> handlers(std::initializer_list<ClipEvent> events) {
    std::vector<ClipAction> list;
    for (const ClipEvent event : events)
        list.push_back(ClipAction{clipEventBit(event), 0, {0}});
    return list;
}

PlaceObject placeClip(std::uint16_t depth, std::uint16_t id, std::string name,
                      std::vector<ClipAction> clipActions = {}) {
    PlaceObject p = placeNew(depth, id, 0, std::move(name));
    p.clipActions = std::move(clipActions);
    return p;
}

// Works on its own copy, so the same placement can be used with and without a ratio.
PlaceObject withRatio(PlaceObject p, std::uint16_t ratio) {
    p.ratio = ratio;
    return p;
}

// Drives a root clip directly, without a Player. The constructor enters the first frame and
// settles it, so the log already holds that frame's events when a test starts; many tests call
// ran() once to drop them.
struct EventRun {
    // Must stay declared ahead of ctx and root: members are initialized in declaration order, and
    // both are built from the movie.
    std::shared_ptr<Movie> movie;
    RunContext ctx;
    Recorder recorder;
    std::shared_ptr<Clip> root;

    explicit EventRun(std::shared_ptr<Movie> m)
        : movie(std::move(m)), ctx(*movie), root(std::make_shared<Clip>(movie->timeline, nullptr)) {
        // Set before the first frame is entered, so that its requests reach the recorder. The
        // pointer leads to a member of this same object, so a copied EventRun would still log into
        // the original.
        ctx.runner = &recorder;
        root->enterFirstFrame(ctx);
        settle();
    }
    // Ends a frame. The queue runs before unloaded clips are released, because a removed clip has
    // to remain reachable while its unload handler runs.
    void settle() {
        runQueuedActions(ctx, recorder);
        releaseUnloadedClips(ctx);
    }
    void tick() {
        // The counter goes up before the clips move, so what this frame places is made under the
        // new number. A test that ticks by hand must keep this order.
        ++ctx.tick;
        root->tick(ctx);
        settle();
    }
    // What ran since the last call.
    Lines ran() { return std::exchange(recorder.log, {}); }
    // Returns null if nothing is placed at the depth. The pointer is borrowed from the display
    // list and gives the caller no ownership.
    Clip* clip(std::uint16_t depth) const {
        auto it = root->displayList().find(depth);
        return it == root->displayList().end() ? nullptr : it->second.clip.get();
    }
};

TEST(ClipEvents, APlacedClipIsInitializedAndConstructedFirstAndLoadsBeforeItsFirstFrame) {
    auto m = movie({frame({script(1), placeClip(1, 10, "a")})});
    addSprite(*m, 10, {frame({script(2)})});
    EventRun run(m);
    // The root's script comes first in the frame's tags, yet a's init and construct run ahead of
    // it. Load and a's own first script wait until after it.
    EXPECT_EQ(run.ran(), (Lines{"a init", "a construct", "root 1", "a load", "a 2"}));
}

TEST(ClipEvents, EachFrameRunsTheNewestTimelineFirstWithItsEnterFrameBeforeItsScript) {
    // a (holding c) is made before b; the frame visits b, c, a, then the root.
    auto m = movie({frame({placeClip(1, 10, "a"), placeClip(2, 11, "b")}), frame({script(1)})});
    addSprite(*m, 10, {frame({placeClip(1, 12, "c")}), frame({script(10)})});
    addSprite(*m, 11, {frame({}), frame({script(11)})});
    addSprite(*m, 12, {frame({}), frame({script(12)})});
    EventRun run(m);
    // Drops the first frame's events. The scripts sit on second frames, so the coming tick is what
    // runs them.
    run.ran();
    run.tick();
    EXPECT_EQ(run.ran(), (Lines{"b enterFrame", "b 11", "c enterFrame", "c 12", "a enterFrame",
                                "a 10", "root enterFrame", "root 1"}));
}

TEST(ClipEvents, AClipPlacedDuringAFrameMovesFromTheNextOne) {
    auto m = movie({frame({}), frame({placeClip(1, 10, "d")}), frame({})});
    addSprite(*m, 10, {frame({script(1)}), frame({script(2)})});
    EventRun run(m);
    run.ran();
    run.tick();
    // d runs its first frame in the tick that places it but gets no enterFrame yet; that comes
    // with the next tick, together with its second frame.
    EXPECT_EQ(run.ran(), (Lines{"d init", "d construct", "root enterFrame", "d load", "d 1"}));
    run.tick();
    EXPECT_EQ(run.ran(), (Lines{"d enterFrame", "d 2", "root enterFrame"}));
}

TEST(ClipEvents, ARemovedClipRunsItsUnloadAndStaysReachableUntilTheFrameEnds) {
    auto m = movie({frame({placeClip(1, 10, "a", handlers({ClipEvent::Unload}))}),
                    frame({removeAt(1), script(5)})});
    addSprite(*m, 10, {frame({}), frame({script(9)})});
    EventRun run(m);
    run.ran();
    // Does by hand what tick() does, but without settling, to look at the state between the
    // removal and the release.
    ++run.ctx.tick;
    run.root->tick(run.ctx);
    EXPECT_NE(run.root->childNamed("a"), nullptr) << "until its unload handler ran";
    EXPECT_EQ(run.clip(1), nullptr) << "its depth is free at once";
    run.settle();
    // Its own frame script still runs; its enterFrame, queued before the
    // removal, does not.
    EXPECT_EQ(run.ran(), (Lines{"a 9", "root enterFrame", "a unload", "root 5"}));
    EXPECT_EQ(run.root->childNamed("a"), nullptr);
}

TEST(ClipEvents, AClipWithoutUnloadHandlersGoesAtOnceWithWhatItQueued) {
    const struct {
        std::vector<ClipAction> handlers;
        std::set<std::string> methods;
        bool stays;
    } cases[] = {
        {{}, {}, false},
        {handlers({ClipEvent::Load, ClipEvent::EnterFrame}), {}, false},
        {handlers({ClipEvent::Unload}), {}, true},
        {{}, {"a"}, true}, // a script gave its object onUnload
    };
    for (const auto& c : cases) {
        auto m = movie({frame({placeClip(1, 10, "a", c.handlers)}), frame({removeAt(1)})});
        addSprite(*m, 10, {frame({}), frame({script(9)})});
        EventRun run(m);
        // Set after the first frame and before the tick that removes the clip, as a script adding
        // onUnload at run time would do.
        run.recorder.unloadMethods = c.methods;
        run.ran();
        run.tick();
        const Lines ran = run.ran();
        // A clip that stays for its unload also runs the frame script it had queued, while one
        // that goes at once loses it, so both counts follow the same flag.
        EXPECT_EQ(std::count(ran.begin(), ran.end(), "a 9"), c.stays ? 1 : 0);
        EXPECT_EQ(std::count(ran.begin(), ran.end(), "a unload"), c.stays ? 1 : 0);
    }
}

TEST(ClipEvents, ChildrenUnloadBeforeTheirParent) {
    const auto unload = handlers({ClipEvent::Unload});
    auto m = movie({frame({placeClip(1, 10, "a", unload)}), frame({removeAt(1)})});
    // b and c are two instances of the same sprite, so each holds its own child named d and "d
    // unload" is expected twice.
    addSprite(*m, 10, {frame({placeClip(1, 11, "b", unload), placeClip(2, 11, "c")})});
    addSprite(*m, 11, {frame({placeClip(1, 12, "d", unload)})});
    addSprite(*m, 12, {frame({})});
    EventRun run(m);
    run.ran();
    run.tick();
    // The first "d unload" belongs to b's child and the second to c's. c is missing because it has
    // no unload handler, and a comes last, after everything inside it.
    EXPECT_EQ(run.ran(), (Lines{"root enterFrame", "d unload", "b unload", "d unload", "a unload"}))
        << "c has no handler, but its child d has";
}

TEST(ClipEvents, GoingBackKeepsAClipTheTimelinePlacesAgainWithTheSameRatio) {
    const auto all = handlers({ClipEvent::Load, ClipEvent::Unload});
    const struct {
        PlaceObject first;
        PlaceObject later; // replaces it on the second frame
        bool kept;
    } cases[] = {
        {placeClip(1, 10, "a", all), withRatio(placeClip(1, 10, "a", all), 3), false},
        {withRatio(placeClip(1, 10, "a", all), 2), withRatio(placeClip(1, 10, "a", all), 2), true},
        {placeClip(1, 10, "a", all), placeClip(1, 10, "a", all), true},
    };
    for (const auto& c : cases) {
        auto m = movie({frame({c.first}), frame({removeAt(1), c.later}), frame({})});
        addSprite(*m, 10, {frame({}), frame({}), frame({}), frame({})});
        EventRun run(m);
        run.tick();
        // On the second frame this is the clip made by the later placement. Going back compares it
        // with the first frame's placement, and the ratio decides whether it may stay.
        Clip* before = run.clip(1);
        run.ran();
        // Frame numbers count from zero, so this is the first frame.
        run.root->gotoFrame(0, run.ctx);
        run.settle();
        const Lines ran = run.ran();
        if (c.kept) {
            EXPECT_EQ(run.clip(1), before);
            // A kept clip is neither loaded nor unloaded again, and a jump, unlike a tick, queues
            // no enterFrame.
            EXPECT_EQ(ran, Lines{});
        } else {
            EXPECT_NE(run.clip(1), before);
            // Both clips are named a: init, construct and load come from the new one, and the
            // unload that follows comes from the one it replaces.
            EXPECT_EQ(ran, (Lines{"a init", "a construct", "a load", "a unload"}));
        }
    }
}

TEST(ClipEvents, GoingBackRunsTheFramesBetweenOneByOne) {
    // Placed on frame 1 and gone on frame 2: a rewind to frame 3 makes and
    // removes it on the way.
    auto m = movie({frame({}),
                    frame({placeClip(1, 10, "a", handlers({ClipEvent::Load, ClipEvent::Unload}))}),
                    frame({removeAt(1)}), frame({script(3)}), frame({})});
    addSprite(*m, 10, {frame({})});
    EventRun run(m);
    // Goes to the fifth frame, past the one with the script, so that the next jump is a step back
    // and has to rebuild the timeline from its start.
    run.root->gotoFrame(4, run.ctx);
    run.settle();
    run.ran();
    run.root->gotoFrame(3, run.ctx);
    run.settle();
    EXPECT_EQ(run.ran(), (Lines{"a init", "a construct", "a load", "a unload", "root 3"}));
}

TEST(ClipEvents, InitActionsRunOnceAheadOfTheFramesOtherScripts) {
    auto m = movie({frame({script(1), placeClip(1, 10, "a"), DoInitAction{10, {7, 0}}}),
                    frame({removeAt(1)})});
    addSprite(*m, 10, {frame({})});
    EventRun run(m);
    // The init action belongs to sprite 10 but runs on the root, logged by its first byte, 7. It
    // falls between a's init and construct, although its tag comes last in the frame.
    EXPECT_EQ(run.ran(), (Lines{"a init", "root 7", "a construct", "root 1", "a load"}));
    run.tick();
    run.tick(); // back to the first frame
    const Lines again = run.ran();
    // The loop back runs the frame's ordinary script again, but the init action has had its one
    // run.
    EXPECT_EQ(std::count(again.begin(), again.end(), "root 7"), 0);
    EXPECT_EQ(std::count(again.begin(), again.end(), "root 1"), 1);
}

TEST(ClipEvents, APlacementOnATakenDepthReplacesOnlyBeforeVersion6) {
    for (const std::uint8_t version : {5, 6}) {
        auto m = movie({frame({placeClip(1, 10, "a")}), frame({placeClip(1, 10, "b")})});
        // Set before EventRun builds its context and root clip from the movie.
        m->header.version = version;
        addSprite(*m, 10, {frame({})});
        EventRun run(m);
        run.tick();
        // The braces turn the version into an int, since a uint8_t would be printed as a
        // character.
        EXPECT_EQ(run.clip(1)->name(), version < 6 ? "b" : "a") << int{version};
    }
}

TEST(ClipEvents, UnnamedSpritesAndButtonsAreNumberedInTheOrderMade) {
    auto m = movie({frame({placeNew(1, 1), placeNew(2, 10), placeNew(3, 20), placeClip(4, 10, "x"),
                           placeNew(5, 10)})});
    addSprite(*m, 10, {frame({})});
    m->characters.emplace(20, Button{});
    EventRun run(m);
    const DisplayList& list = run.root->displayList();
    EXPECT_EQ(list.at(1).placement.name, "") << "shapes have none";
    EXPECT_EQ(list.at(2).clip->name(), "instance1");
    // A button's name is read from its placement, not from a clip, but it draws on the same
    // counter as the sprites.
    EXPECT_EQ(list.at(3).placement.name, "instance2");
    EXPECT_EQ(list.at(4).clip->name(), "x");
    // The clip named x used up no number, so the count goes on from instance2 to instance3.
    EXPECT_EQ(list.at(5).clip->name(), "instance3");
}

} // namespace
