/*
 * Checks how timeline bytecode moves, starts and stops clips and what it traces, by running small
 * hand-built scripts and inspecting the clip afterwards. The helpers encode single actions as
 * bytes, and a per-test harness builds a movie, enters its first frame and passes the script to
 * the runner along with the root clip and context. Results are read back from the clip's frame and
 * playing state, or from a trace sink set on the context. Frame positions read from a clip count
 * from 0, while numbers pushed for a goto count from 1.
 */
#include "swf/player/TimelineActions.h"

#include "MovieFixture.h"
#include "swf/format/ActionCodes.h"
#include "swf/player/Clip.h"
#include "swf/writer/Actions.h"

#include <gtest/gtest.h>
#include <limits>

using namespace swf;
using namespace swf::test;

namespace {

// Push of one value, in the action's own encoding.
std::vector<std::uint8_t> push(std::vector<std::uint8_t> value) {
    // Action code, then a 16-bit little-endian length. The high byte is fixed at 0, so a payload
    // must stay within 255 bytes.
    std::vector<std::uint8_t> bytes{0x96, static_cast<std::uint8_t>(value.size()), 0};
    append(bytes, value);
    return bytes;
}
std::vector<std::uint8_t> pushInt(std::int32_t n) {
    // Going through unsigned keeps the two's complement bits, so -3 is written as FD FF FF FF, low
    // byte first.
    const auto u = static_cast<std::uint32_t>(n);
    return push({7, static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                 static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)});
}
std::vector<std::uint8_t> pushString(const std::string& s) {
    // The leading 0 is the string type tag and the trailing 0 ends the text: "end" gives a 5-byte
    // payload.
    std::vector<std::uint8_t> value{0};
    for (const char c : s)
        value.push_back(static_cast<std::uint8_t>(c));
    value.push_back(0);
    return push(value);
}
// Carries only the play flag; the destination comes off the stack, so a push has to come before
// it.
std::vector<std::uint8_t> gotoFrame2(bool play) {
    return {0x9F, 1, 0, play ? std::uint8_t{1} : std::uint8_t{0}};
}

// Members initialise in declaration order: movie must come first, because ctx and root are both
// built from it after the parameter has been moved away.
struct ActionRun {
    std::shared_ptr<Movie> movie;
    RunContext ctx;
    std::shared_ptr<Clip> root;
    TimelineActions runner;

    explicit ActionRun(std::shared_ptr<Movie> m)
        : movie(std::move(m)), ctx(*movie), root(std::make_shared<Clip>(movie->timeline, nullptr)) {
        root->enterFirstFrame(ctx);
        // Drops anything entering the first frame left in the list, so a test starts with it
        // empty.
        ctx.actions.clear();
    }
    void run(std::vector<std::uint8_t> bytes) {
        // A zero byte is the End action, so scripts passed here need no terminator of their own.
        bytes.push_back(0);
        runner.run(bytes, *root, ctx);
    }
};

// The label "end" sits on the third frame, which is index 2.
std::shared_ptr<Movie> sixFramesWithLabel() {
    return movie({frame({}), frame({}), frame({}, {"end"}), frame({}), frame({}), frame({})});
}

TEST(TimelineActions, GotoFrame2TakesThePushedFrameOrLabel) {
    const struct {
        std::vector<std::uint8_t> pushed;
        bool play;
        // Zero-based result: pushing 4 lands on 3.
        int frame;
    } cases[] = {
        {pushInt(4), false, 3},          // frame numbers count from 1
        {pushString("end"), true, 2},    // a label
        {pushString("5"), false, 4},     // a number written as text
        {pushString("_root:2"), true, 1} // a target and a frame
    };
    for (const auto& c : cases) {
        // A new harness per case starts again at the first frame, so no position carries over.
        ActionRun run(sixFramesWithLabel());
        run.run(concat({c.pushed, gotoFrame2(c.play)}));
        EXPECT_EQ(run.root->currentFrame(), c.frame);
        EXPECT_EQ(run.root->playing(), c.play);
    }
}

TEST(TimelineActions, ConstantPoolStringsNameLabels) {
    ActionRun run(sixFramesWithLabel());
    // ConstantPool ["x", "end"], Push constant8 1, GotoFrame2 stop.
    run.run({0x88, 8, 0, 2, 0, 'x', 0, 'e', 'n', 'd', 0, 0x96, 2, 0, 8, 1, 0x9F, 1, 0, 0});
    EXPECT_EQ(run.root->currentFrame(), 2);
}

TEST(TimelineActions, StepsFramesAndIgnoresOtherActions) {
    ActionRun run(sixFramesWithLabel());
    // The goto lands on index 3 and 0x04 (NextFrame) steps to 4.
    run.run(concat({gotoFrame(3), {0x04}}));
    EXPECT_EQ(run.root->currentFrame(), 4);
    EXPECT_FALSE(run.root->playing()) << "NextFrame stops";
    // 0x0A and 0x0B are arithmetic actions that must leave the timeline alone; two 0x05
    // (PrevFrame) steps then go from 4 to 2.
    run.run(concat({{0x0A, 0x0B}, {0x05}, {0x05}, kPlay}));
    EXPECT_EQ(run.root->currentFrame(), 2);
    EXPECT_TRUE(run.root->playing());
}

TEST(TimelineActions, SetTargetSteersANamedSprite) {
    auto m = movie({frame({placeNew(1, 10, 0, "hero")}), frame({})});
    // The sprite is defined before the harness is built, since its constructor already enters the
    // frame that places "hero".
    addSprite(*m, 10, {frame({}), frame({}), frame({})});
    ActionRun run(m);
    // The first goto and stop act on hero; the second SetTarget hands control back to the root, so
    // the last stop halts that instead.
    run.run(concat({withString(0x8B, "hero"), gotoFrame(2), kStop, withString(0x8B, ""), kStop}));
    const Clip* hero = run.root->childNamed("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->currentFrame(), 2);
    EXPECT_FALSE(hero->playing());
    EXPECT_FALSE(run.root->playing());
    EXPECT_EQ(TimelineActions::resolveTarget(*run.root, "/hero"), hero);
    EXPECT_EQ(TimelineActions::resolveTarget(*run.root, "_root.hero"), hero);
    EXPECT_EQ(TimelineActions::resolveTarget(*run.root, "nobody"), nullptr);
}

TEST(TimelineActions, TracesTheStringOrNumberPushedJustBefore) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Numbers are expected in script text form: 0.1 + 0.2 is slightly above 0.3 in binary yet
    // prints "0.3", and negative zero loses its sign.
    const struct {
        Actions script;
        std::vector<std::string> lines;
    } cases[] = {
        {Actions().trace("hello"), {"hello"}},
        {Actions().push({-3}).op(action::Trace), {"-3"}},
        {Actions().push({1.5}).op(action::Trace), {"1.5"}},
        {Actions().push({0.1 + 0.2}).op(action::Trace), {"0.3"}},
        {Actions().push({1e21}).op(action::Trace), {"1e+21"}},
        {Actions().push({-0.0}).op(action::Trace), {"0"}},
        {Actions().push({nan}).op(action::Trace), {"NaN"}},
        {Actions().push({-infinity}).op(action::Trace), {"-Infinity"}},
        {Actions().push({Actions::Float{0.25f}}).op(action::Trace), {"0.25"}},
        {Actions().push({1, "last"}).op(action::Trace), {"last"}},
        {Actions().constantPool({"a", "b"}).push({Actions::Constant{1}}).op(action::Trace), {"b"}},
        // Values this runner cannot know are left out.
        {Actions().push({Actions::Undefined{}}).op(action::Trace), {}},
        {Actions().push({Actions::Register{1}}).op(action::Trace), {}},
        {Actions().push({"gone"}).op(action::Pop).op(action::Trace), {}},
        // A function body runs only when called.
        {Actions().defineFunction("f", {}, Actions().trace("inside")).trace("after"), {"after"}},
        {Actions().defineFunction2("g", 1, 0, {}, Actions().trace("inside")).trace("after"),
         {"after"}},
    };
    for (const auto& c : cases) {
        ActionRun run(sixFramesWithLabel());
        std::vector<std::string> lines;
        // Copies each line into an owned string, as the view need not outlive the call.
        run.ctx.traceSink = [&](std::string_view line) { lines.emplace_back(line); };
        run.run(c.script.bytes());
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(TimelineActions, TruncatedActionsStopWithoutReadingPastTheEnd) {
    ActionRun run(sixFramesWithLabel());
    const std::vector<std::uint8_t> cut{0x81, 9, 0, 3}; // claims 9 bytes, has 1
    // Calls the runner directly because the harness would append a byte to the cut script. Frame 0
    // shows that the incomplete goto, whose one byte is 3, was not carried out.
    run.runner.run(cut, *run.root, run.ctx);
    EXPECT_EQ(run.root->currentFrame(), 0);
}

} // namespace
