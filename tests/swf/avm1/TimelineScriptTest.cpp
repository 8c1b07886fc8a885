// Scripts steering timelines: gotos, targets, frame stepping.

#include "swf/avm1/ScriptRunner.h"
#include "swf/format/ActionCodes.h"
#include "swf/player/Clip.h"
#include "swf/player/MovieFixture.h"

#include <gtest/gtest.h>

using namespace swf;
using namespace swf::test;

namespace {

// Push of one value, in the action's own encoding.
std::vector<std::uint8_t> push(std::vector<std::uint8_t> value) {
    // 0x96 is Push, followed by a 16-bit little-endian body length. The high byte is fixed at 0,
    // so a value may take at most 255 bytes, its type byte included.
    std::vector<std::uint8_t> bytes{0x96, static_cast<std::uint8_t>(value.size()), 0};
    append(bytes, value);
    return bytes;
}
// Type 7 is a 32-bit integer, low byte first: 4 becomes 7, 4, 0, 0, 0. Going through an unsigned
// value keeps the shifts plain for negative numbers.
std::vector<std::uint8_t> pushInt(std::int32_t n) {
    const auto u = static_cast<std::uint32_t>(n);
    return push({7, static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                 static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)});
}
// Type 0 is a string ended by a zero byte, so "end" takes five bytes with its type.
std::vector<std::uint8_t> pushString(const std::string& s) {
    std::vector<std::uint8_t> value{0};
    for (const char c : s)
        value.push_back(static_cast<std::uint8_t>(c));
    value.push_back(0);
    return push(value);
}
// GotoFrame2 has a one-byte body whose lowest bit says play or stop. The frame itself comes from
// the stack, so a push must come before it.
std::vector<std::uint8_t> gotoFrame2(bool play) {
    return {0x9F, 1, 0, play ? std::uint8_t{1} : std::uint8_t{0}};
}

// Runs raw action bytes on the root clip of a movie without a whole player. The members are built
// in the order declared: the context, root and runner all use `movie`, and the runner also needs
// `vm`, so those two must stay ahead of their users.
struct ActionRun {
    std::shared_ptr<Movie> movie;
    RunContext ctx;
    std::shared_ptr<Clip> root;
    avm1::Vm vm{8};
    avm1::ScriptRunner runner{vm, movie};

    explicit ActionRun(std::shared_ptr<Movie> m)
        : movie(std::move(m)), ctx(*movie), root(std::make_shared<Clip>(movie->timeline, nullptr)) {
        vm.setRoot(root.get());
        vm.setRunContext(&ctx);
        vm.setTraceSink([this](std::string_view line) { ctx.trace(line); });
        root->enterFirstFrame(ctx);
        // Drops whatever entering the first frame queued, so that only the bytes handed to run()
        // act.
        ctx.actions.clear();
    }
    void run(std::vector<std::uint8_t> bytes) {
        // Code 0 ends the action list, so callers leave it out. The clip and Vm outlive the call,
        // and a later run() goes on from the frame the last one reached.
        bytes.push_back(0);
        runner.run(bytes, *root, ctx);
    }
};

std::shared_ptr<Movie> sixFramesWithLabel() {
    return movie({frame({}), frame({}), frame({}, {"end"}), frame({}), frame({}), frame({})});
}

TEST(TimelineScript, GotoFrame2TakesThePushedFrameOrLabel) {
    const struct {
        std::vector<std::uint8_t> pushed;
        bool play;
        int frame;
    } cases[] = {
        {pushInt(4), false, 3},          // frame numbers count from 1
        {pushString("end"), true, 2},    // a label
        {pushString("5"), false, 4},     // a number written as text
        {pushString("_root:2"), true, 1} // a target and a frame
    };
    // Each case gets a fresh movie at frame 0. currentFrame() counts from 0 while pushed numbers
    // count from 1, so a pushed 4 ends at 3.
    for (const auto& c : cases) {
        ActionRun run(sixFramesWithLabel());
        run.run(concat({c.pushed, gotoFrame2(c.play)}));
        EXPECT_EQ(run.root->currentFrame(), c.frame);
        EXPECT_EQ(run.root->playing(), c.play);
    }
}

TEST(TimelineScript, ConstantPoolStringsNameLabels) {
    ActionRun run(sixFramesWithLabel());
    // ConstantPool ["x", "end"], Push constant8 1, GotoFrame2 stop.
    run.run({0x88, 8, 0, 2, 0, 'x', 0, 'e', 'n', 'd', 0, 0x96, 2, 0, 8, 1, 0x9F, 1, 0, 0});
    // Constant 1 is the second string of the pool, "end", which labels the third frame, index 2.
    EXPECT_EQ(run.root->currentFrame(), 2);
}

TEST(TimelineScript, StepsFrames) {
    ActionRun run(sixFramesWithLabel());
    // GotoFrame's own number counts from 0: it goes to 3, and 0x04, NextFrame, steps on to 4.
    run.run(concat({gotoFrame(3), {0x04}}));
    EXPECT_EQ(run.root->currentFrame(), 4);
    EXPECT_FALSE(run.root->playing()) << "NextFrame stops";
    // Two PrevFrame actions go from 4 to 2. Play comes last because stepping leaves the clip
    // stopped.
    run.run(concat({{0x05}, {0x05}, kPlay}));
    EXPECT_EQ(run.root->currentFrame(), 2);
    EXPECT_TRUE(run.root->playing());
}

TEST(TimelineScript, SetTargetSteersANamedSprite) {
    auto m = movie({frame({placeNew(1, 10, 0, "hero")}), frame({})});
    addSprite(*m, 10, {frame({}), frame({}), frame({})});
    ActionRun run(m);
    // The actions after a SetTarget go to the clip it names until the empty target gives them back
    // to the root. The first stop therefore holds the hero and the last one the root.
    run.run(concat({withString(0x8B, "hero"), gotoFrame(2), kStop, withString(0x8B, ""), kStop}));
    const Clip* hero = run.root->childNamed("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->currentFrame(), 2);
    EXPECT_FALSE(hero->playing());
    EXPECT_FALSE(run.root->playing());
    for (const char* path : {"/hero", "_root.hero", "hero"}) {
        run.run(concat({withString(0x8B, path), gotoFrame(0), withString(0x8B, "")}));
        EXPECT_EQ(hero->currentFrame(), 0) << path;
        // Back to frame 2, so that the next path has a move to show.
        run.run(concat({withString(0x8B, path), gotoFrame(2), withString(0x8B, "")}));
    }
    run.run(concat({withString(0x8B, "nobody"), gotoFrame(0)}));
    EXPECT_EQ(hero->currentFrame(), 2) << "a missing target steers nothing";
    EXPECT_EQ(run.root->currentFrame(), 0);
}

TEST(TimelineScript, TruncatedActionsStopWithoutReadingPastTheEnd) {
    ActionRun run(sixFramesWithLabel());
    const std::vector<std::uint8_t> cut{0x81, 9, 0, 3}; // claims 9 bytes, has 1
    // Calls the runner directly, since run() would append a zero and give GotoFrame the second
    // byte of its frame number.
    run.runner.run(cut, *run.root, run.ctx);
    EXPECT_EQ(run.root->currentFrame(), 0);
}

} // namespace
