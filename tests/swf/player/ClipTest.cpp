/*
 * Drives a Clip through small movies built in memory and checks what the timeline leaves behind.
 * Each test makes a movie, wraps it in a ClipRun, which runs the root's first frame at once, then
 * steps it with ticks or gotoFrame. Results are read from the display list, the playhead and the
 * RunContext, which collects queued actions and a changed flag. Frame indices count from 0, so one
 * tick after construction the root stands on frame 1.
 */
#include "swf/player/Clip.h"

#include "MovieFixture.h"

#include <gtest/gtest.h>

using namespace swf;
using namespace swf::test;

namespace {

// Keep the members in this order: they are initialised as declared, and both ctx and root read the
// movie member. By then the constructor's parameter has been moved from.
struct ClipRun {
    std::shared_ptr<Movie> movie;
    RunContext ctx;
    std::shared_ptr<Clip> root;

    explicit ClipRun(std::shared_ptr<Movie> m)
        : movie(std::move(m)), ctx(*movie), root(std::make_shared<Clip>(movie->timeline, nullptr)) {
        root->enterFirstFrame(ctx);
    }
    void tick() {
        ++ctx.tick;
        root->tick(ctx);
    }
    // Gives null for an empty depth. The pointer leads into the root's display list, so fetch it
    // again after a tick that may remove the object.
    const DisplayObject* at(std::uint16_t depth) const {
        auto it = root->displayList().find(depth);
        return it == root->displayList().end() ? nullptr : &it->second;
    }
    // The depth must be occupied, as the result of at() is used unchecked.
    double xAt(std::uint16_t depth) const { return at(depth)->placement.matrix.tx; }
};

TEST(Clip, PlacesMovesAndRemovesByDepth) {
    ClipRun run(movie({frame({placeNew(1, 1, 10), placeNew(3, 2, 30)}), frame({moveTo(1, 15)}),
                       frame({removeAt(3)})}));
    ASSERT_NE(run.at(1), nullptr);
    ASSERT_NE(run.at(3), nullptr);
    EXPECT_EQ(run.at(3)->placement.characterId, 2);
    run.tick();
    EXPECT_EQ(run.xAt(1), 15);
    run.tick();
    EXPECT_EQ(run.at(3), nullptr);
    EXPECT_EQ(run.root->displayList().size(), 1u);
}

TEST(Clip, MovingACharacterIdReplacesTheObjectButKeepsItsProperties) {
    // A move record with a character but no matrix: the x of 40 can then only come from the object
    // being replaced.
    PlaceObject swap = moveTo(1, 0);
    swap.matrix.reset();
    swap.characterId = 2;
    ClipRun run(movie({frame({placeNew(1, 1, 40)}), frame({swap})}));
    run.tick();
    EXPECT_EQ(run.at(1)->placement.characterId, 2);
    EXPECT_EQ(run.xAt(1), 40);
}

TEST(Clip, LoopsBackAndRebuildsTheFirstFrame) {
    // The second tick wraps to frame 0, which must bring depth 1 back and drop depth 2, placed
    // only by frame 1.
    ClipRun run(movie({frame({placeNew(1, 1, 10)}), frame({removeAt(1), placeNew(2, 2)})}));
    run.tick();
    EXPECT_EQ(run.at(1), nullptr);
    run.tick();
    EXPECT_EQ(run.root->currentFrame(), 0);
    ASSERT_NE(run.at(1), nullptr);
    EXPECT_EQ(run.at(2), nullptr);
}

TEST(Clip, ATimelineWithOneRealFrameOrNoEndDoesNotLoop) {
    auto one = movie({frame({placeNew(1, 1)})});
    one->timeline.headerFrameCount = 5; // the header overstates it
    ClipRun single(one);
    // Cleared after the constructor has run the first frame, so only the tick below could set it
    // again.
    single.ctx.changed = false;
    single.tick();
    EXPECT_EQ(single.root->totalFrames(), 1);
    EXPECT_FALSE(single.ctx.changed);

    auto unended = movie({frame({}), frame({})});
    // With an end tag the second tick would wrap to frame 0; without one the playhead stays on
    // frame 1.
    unended->timeline.hasEndTag = false;
    ClipRun run(unended);
    run.tick();
    run.tick();
    EXPECT_EQ(run.root->currentFrame(), 1);
}

TEST(Clip, StopsOnTheLastFrameWhenNotLooping) {
    auto m = movie({frame({}), frame({})});
    ClipRun run(m);
    run.root->setLoops(false);
    run.tick();
    // Reaching the last frame does not stop the clip; the next tick, with nowhere to go, does.
    EXPECT_TRUE(run.root->playing());
    run.tick();
    EXPECT_EQ(run.root->currentFrame(), 1);
    EXPECT_FALSE(run.root->playing());
}

TEST(Clip, SpritesRunTheirOwnTimelineFromTheTickAfterTheyAppear) {
    auto m = movie({frame({}), frame({placeNew(1, 10)}), frame({}), frame({})});
    addSprite(*m, 10, {frame({placeNew(1, 1)}), frame({placeNew(2, 1)}), frame({})});
    ClipRun run(m);
    run.tick();
    // Held across ticks, which works while the same sprite instance stays at depth 1.
    const Clip* sprite = run.at(1)->clip.get();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->currentFrame(), 0);
    run.tick();
    EXPECT_EQ(sprite->currentFrame(), 1);
    EXPECT_EQ(sprite->displayList().size(), 2u);
    run.tick();
    EXPECT_EQ(sprite->currentFrame(), 2);
}

TEST(Clip, GoingBackKeepsObjectsWhoseCharacterStillMatches) {
    // Depth 1 holds the same sprite throughout; depth 2 changes character.
    auto m = movie({frame({placeNew(1, 10, 5), placeNew(2, 1)}),
                    frame({moveTo(1, 50), removeAt(2), placeNew(2, 2)}), frame({})});
    // Four frames, so two ticks bring the sprite to frame 2 without wrapping.
    addSprite(*m, 10, {frame({}), frame({}), frame({}), frame({})});
    ClipRun run(m);
    const Clip* sprite = run.at(1)->clip.get();
    run.tick();
    run.tick();
    EXPECT_EQ(sprite->currentFrame(), 2);
    run.root->gotoFrame(0, run.ctx);
    EXPECT_EQ(run.at(1)->clip.get(), sprite) << "the sprite instance is kept";
    EXPECT_EQ(sprite->currentFrame(), 2) << "and its playhead goes on";
    EXPECT_EQ(run.xAt(1), 5) << "with the properties of the target frame";
    EXPECT_EQ(run.at(2)->placement.characterId, 1);
}

TEST(Clip, GoingForwardRunsTheFramesBetweenWithoutTheirActions) {
    auto m = movie({frame({}), frame({placeNew(1, 1), actions(kStop)}), frame({moveTo(1, 7)}),
                    frame({placeNew(2, 2), actions(kStop)})});
    ClipRun run(m);
    // The x of 7 below comes from frame 2, so the skipped frames' placements did run.
    run.root->gotoFrame(3, run.ctx);
    EXPECT_EQ(run.root->currentFrame(), 3);
    EXPECT_EQ(run.xAt(1), 7);
    ASSERT_NE(run.at(2), nullptr);
    ASSERT_EQ(run.ctx.actions.size(), 1u) << "only the target frame's actions";
    // Compares addresses, not contents: the queued entry must refer to the movie's own bytes. The
    // placement is tags[0], the actions tags[1].
    EXPECT_EQ(run.ctx.actions.front().actions.data(),
              std::get<DoAction>(m->timeline.frames[3].tags[1]).actions.data());
}

TEST(Clip, GotoClampsAndFindsLabelsIgnoringCase) {
    ClipRun run(movie({frame({}), frame({}, {"Intro"}), frame({})}));
    run.root->gotoFrame(99, run.ctx);
    EXPECT_EQ(run.root->currentFrame(), 2);
    run.root->gotoFrame(-4, run.ctx);
    EXPECT_EQ(run.root->currentFrame(), 0);
    EXPECT_EQ(run.root->frameOfLabel("intro"), 1);
    EXPECT_EQ(run.root->frameOfLabel("outro"), std::nullopt);
}

TEST(Clip, ASpriteThatPlacesItselfStopsNesting) {
    auto m = movie({frame({placeNew(1, 10)})});
    addSprite(*m, 10, {frame({placeNew(1, 10)})});
    ClipRun run(m);
    int depth = 0;
    // Follows the lowest depth's clip down, counting clips that hold something, until one is empty
    // or the object is no clip.
    for (const Clip* c = run.root.get(); c && !c->displayList().empty();
         c = c->displayList().begin()->second.clip.get())
        ++depth;
    EXPECT_GT(depth, 1);
    EXPECT_LE(depth, 65);
}

// Counts the clip itself and, recursively, the clips below it; objects without a clip add nothing.
std::size_t countTimelines(const Clip& clip) {
    std::size_t count = 1;
    for (const auto& [depth, object] : clip.displayList())
        if (object.clip)
            count += countTimelines(*object.clip);
    return count;
}

TEST(Clip, ASpriteThatPlacesItselfTwiceStopsMultiplying) {
    // Without a limit each level doubles: 2^64 timelines.
    auto m = movie({frame({placeNew(1, 10)})});
    addSprite(*m, 10, {frame({placeNew(1, 10), placeNew(2, 10)})});
    ClipRun run(m);
    // A limit on nesting depth alone would still allow the doubling, so the total is bounded here.
    const std::size_t count = countTimelines(*run.root);
    EXPECT_GT(count, 1000u);
    EXPECT_LE(count, 10'000u);
}

} // namespace
