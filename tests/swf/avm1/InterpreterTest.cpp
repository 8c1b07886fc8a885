// The interpreter's core rules: control flow, variables, functions, errors.

#include "ScriptFixture.h"
#include "swf/format/ActionCodes.h"

#include <gtest/gtest.h>

using namespace swf;
using namespace swf::test;

namespace {

using V = Actions::Value;

// The jump is taken when the condition is true and skips the first trace. "yes" is both the
// label's name and the text traced after it.
TEST(Interpreter, IfTakesOnlyTheBranchItsConditionChooses) {
    Actions a;
    a.push({V{true}}).ifTrue("yes").trace("no").label("yes").trace("yes");
    EXPECT_EQ(traceOf(a), (std::vector<std::string>{"yes"}));
}

TEST(Interpreter, LoopsCountWithVariables) {
    // i = 0; while (i < 3) { trace(i); i++; }
    Actions a;
    // SetVariable takes the value from the top of the stack and the name from beneath it, so the
    // name is pushed first.
    a.push({V{"i"}, V{0.0}}).op(action::SetVariable);
    a.label("top").push({V{"i"}}).op(action::GetVariable).push({V{3.0}}).op(action::Less2);
    // The jump works on a true condition, so i < 3 is negated to leave the loop once it fails.
    a.op(action::Not).ifTrue("done");
    a.push({V{"i"}}).op(action::GetVariable).op(action::Trace);
    // The name is pushed twice: GetVariable uses up the upper copy, and the lower one waits for
    // SetVariable to store the increased value.
    a.push({V{"i"}, V{"i"}}).op(action::GetVariable).op(action::Increment).op(action::SetVariable);
    a.jump("top").label("done");
    EXPECT_EQ(traceOf(a), (std::vector<std::string>{"0", "1", "2"}));
}

TEST(Interpreter, FunctionsTakeArgumentsAndReturn) {
    Actions body;
    // Parameters are read by name like other variables, so the call must have bound them in the
    // function's scope.
    body.push({V{"a"}}).op(action::GetVariable).push({V{"b"}}).op(action::GetVariable);
    body.op(action::Add2).op(action::Return);
    Actions a;
    a.defineFunction("add", {"a", "b"}, body);
    // Arguments are pushed last first, then their count and the function's name, so a is 40 and b
    // is 2. The count is an integer, while the arguments are doubles.
    a.push({V{2.0}, V{40.0}, V{2}, V{"add"}}).op(action::CallFunction).op(action::Trace);
    EXPECT_EQ(traceOf(a), (std::vector<std::string>{"42"}));
}

TEST(Interpreter, ThrownValuesReachTheirCatchAndFinallyRuns) {
    Actions tried;
    // The throw leaves the block at once, so the trace behind it must not show up in the result.
    tried.push({V{"boom"}}).op(action::Throw).trace("not reached");
    Actions handler;
    handler.push({V{"e"}}).op(action::GetVariable).op(action::Trace);
    Actions finally;
    finally.trace("finally");
    Actions a;
    // The thrown value is bound to the name "e" for the handler. The finally block runs once the
    // handler is done, and then the script goes on behind the whole statement.
    a.tryCatch(tried, std::string("e"), handler, finally).trace("after");
    EXPECT_EQ(traceOf(a), (std::vector<std::string>{"boom", "finally", "after"}));
}

// No trace line may appear, as the stop ends the whole block and not just the innermost call.
// Reaching the check at all shows that the native stack held out.
TEST(Interpreter, RunawayRecursionStopsTheScriptNotThePlayer) {
    // function f() { f(); } f(); trace("after") never runs: the block ends.
    Actions body;
    body.push({V{0}, V{"f"}}).op(action::CallFunction);
    Actions a;
    a.defineFunction("f", {}, body);
    a.push({V{0}, V{"f"}}).op(action::CallFunction).trace("after");
    EXPECT_TRUE(traceOf(a).empty());
}

TEST(Interpreter, AnEndlessLoopIsStoppedWithALineInTheLogAndTheMoviePlaysOn) {
    Actions endless;
    // The loop has nothing in it but its own jump, so no growth of memory or of the call depth
    // could end it.
    endless.label("top").jump("top");
    MovieWriter writer;
    writer.doAction(endless.bytes()).showFrame();
    writer.doAction(Actions().trace("second frame").bytes()).showFrame();
    std::vector<std::string> lines, log;
    Player player;
    player.setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    player.setLogSink([&](std::string_view line) { log.emplace_back(line); });
    player.setAutoStart(true);
    // Loading already runs the first frame's script, so the stop happens here and its line is in
    // the log before runFrame is called.
    ASSERT_TRUE(player.loadBytes(writer.bytes()));
    EXPECT_EQ(log.size(), 1u);
    // The second frame has to run normally, which shows that the stop ended one script and not the
    // movie.
    player.runFrame();
    EXPECT_EQ(lines, (std::vector<std::string>{"second frame"}));
}

TEST(Interpreter, AScriptThatGrowsTextWithoutEndIsStoppedBeforeMemoryRunsOut) {
    // s = "x"; while (true) s = s + s;
    Actions doubling;
    // The text doubles each round and holds 2^n characters after n rounds, so about thirty rounds
    // would already need a gigabyte. That is far too few actions for a limit on their number alone
    // to step in.
    doubling.push({V{"s"}, V{"x"}}).op(action::SetVariable);
    doubling.label("top").push({V{"s"}, V{"s"}}).op(action::GetVariable);
    doubling.push({V{"s"}}).op(action::GetVariable).op(action::Add2).op(action::SetVariable);
    doubling.jump("top");
    MovieWriter writer;
    writer.doAction(doubling.bytes()).showFrame();
    std::vector<std::string> log;
    Player player;
    player.setLogSink([&](std::string_view line) { log.emplace_back(line); });
    // The script is stopped while loading, and loading still succeeds; the single line in the log
    // is the only sign of it.
    ASSERT_TRUE(player.loadBytes(writer.bytes()));
    EXPECT_EQ(log.size(), 1u);
}

// Plays `first` as frame 1 and `report` as frame 2 with a budget of a
// million actions per frame; the lines they trace.
std::vector<std::string> underMillionActionBudget(const Actions& first, const Actions& report) {
    MovieWriter writer;
    writer.doAction(first.bytes()).showFrame();
    writer.doAction(report.bytes()).showFrame();
    std::vector<std::string> lines;
    Player player;
    // Has to come before loadBytes, which already runs frame 1.
    player.setScriptActionBudget(1'000'000);
    player.setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    player.setAutoStart(true);
    // ASSERT_TRUE can't be used here, as it returns without a value and this function returns the
    // lines.
    EXPECT_TRUE(player.loadBytes(writer.bytes()));
    // Plays the report. Variables set by the first frame are still there, even if its script was
    // cut short.
    player.runFrame();
    return lines;
}

TEST(Interpreter, CopyingALongStringCostsActionsByItsLength) {
    // s = "x"; 16 times s = s + s; n = 0; while (true) { t = s + "y"; n++; }
    // Each copy of the 64 KB string costs a thousand actions, so a budget of
    // a million stops the loop within about a thousand rounds.
    Actions copying;
    copying.push({V{"s"}, V{"x"}}).op(action::SetVariable);
    copying.push({V{"k"}, V{0.0}}).op(action::SetVariable);
    // The body runs before k is tested, and the jump back is taken while k < 16. That makes 16
    // doublings, so s ends with 2^16 = 65536 characters.
    copying.label("double").push({V{"s"}, V{"s"}}).op(action::GetVariable);
    copying.push({V{"s"}}).op(action::GetVariable).op(action::Add2).op(action::SetVariable);
    copying.push({V{"k"}, V{"k"}}).op(action::GetVariable).op(action::Increment);
    copying.op(action::SetVariable);
    copying.push({V{"k"}}).op(action::GetVariable).push({V{16.0}}).op(action::Less2);
    copying.ifTrue("double");
    copying.push({V{"n"}, V{0.0}}).op(action::SetVariable);
    // The result goes to t and s is left as it is, so each round copies the same length and costs
    // the same.
    copying.label("top").push({V{"t"}, V{"s"}}).op(action::GetVariable);
    copying.push({V{"y"}}).op(action::Add2).op(action::SetVariable);
    copying.push({V{"n"}, V{"n"}}).op(action::GetVariable).op(action::Increment);
    copying.op(action::SetVariable).jump("top");
    Actions report;
    // The limit of 2000 leaves room above the thousand or so rounds expected. If a copy cost one
    // action whatever its length, the ten or so actions of a round would allow about 100,000
    // rounds and the answer would be false.
    report.push({V{"n"}}).op(action::GetVariable).push({V{2000.0}}).op(action::Less2);
    report.op(action::Trace);
    EXPECT_EQ(underMillionActionBudget(copying, report), (std::vector<std::string>{"true"}));
}

TEST(Interpreter, SortingAHugeArrayCostsAnActionPerComparison) {
    // a = new Array(300000); a.sort(); done = true; — five million
    // comparisons do not fit a budget of a million actions.
    Actions sorting;
    // Sorting takes about n * log2(n) comparisons: 300,000 * 18 is some 5.4 million.
    sorting.push({V{"a"}, V{300000.0}, V{1}, V{"Array"}}).op(action::NewObject);
    sorting.op(action::SetVariable);
    sorting.push({V{0}, V{"a"}}).op(action::GetVariable).push({V{"sort"}});
    sorting.op(action::CallMethod).op(action::Pop);
    // Reached only if the sort runs to its end, so the report reads undefined when the budget
    // stopped it.
    sorting.push({V{"done"}, V{true}}).op(action::SetVariable);
    Actions report;
    report.push({V{"done"}}).op(action::GetVariable).op(action::Trace);
    EXPECT_EQ(underMillionActionBudget(sorting, report), (std::vector<std::string>{"undefined"}));
}

TEST(Interpreter, DeletingAnArrayElementLeavesAHole) {
    // a = [1, 2, 3]; trace(delete a[1]); trace(a.length); trace(a[1]); trace(a);
    Actions a;
    // The elements are pushed last first, with their count on top. The name lies below them all
    // and is left for SetVariable once the array is made.
    a.push({V{"a"}, V{3.0}, V{2.0}, V{1.0}, V{3}}).op(action::InitArray).op(action::SetVariable);
    a.push({V{"a"}}).op(action::GetVariable).push({V{"1"}}).op(action::Delete).op(action::Trace);
    a.push({V{"a"}}).op(action::GetVariable).push({V{"length"}}).op(action::GetMember);
    a.op(action::Trace);
    // The element is deleted by the text "1" and read by the number 1; both name the same element.
    a.push({V{"a"}}).op(action::GetVariable).push({V{1.0}}).op(action::GetMember);
    a.op(action::Trace);
    a.push({V{"a"}}).op(action::GetVariable).op(action::Trace);
    // The length stays 3 because the later elements do not move up. Version 7 is used, where
    // undefined converts to the text "undefined".
    EXPECT_EQ(traceOf(a, 7), (std::vector<std::string>{"true", "3", "undefined", "1,undefined,3"}));
}

TEST(Interpreter, TraceWritesValuesAsThePlayerPrintsThem) {
    struct Case {
        V value;
        std::uint8_t version;
        const char* expected;
    };
    // Numbers keep at most fifteen significant digits, so 123456789012345680 rounds to
    // 1.23456789012346e+17. Negative zero loses its sign.
    const Case cases[] = {
        {V{Actions::Undefined{}}, 6, "undefined"},
        {V{Actions::Null{}}, 6, "null"},
        {V{true}, 6, "true"},
        {V{0.1}, 6, "0.1"},
        {V{1e21}, 6, "1e+21"},
        {V{-0.0}, 6, "0"},
        {V{123456789012345680.0}, 6, "1.23456789012346e+17"},
        {V{0.000001}, 6, "1e-6"},
    };
    for (const Case& c : cases) {
        Actions a;
        a.push({c.value}).op(action::Trace);
        EXPECT_EQ(traceOf(a, c.version), (std::vector<std::string>{c.expected})) << c.expected;
    }
}

TEST(Interpreter, UndefinedConvertsToEmptyTextBeforeVersion7) {
    for (const auto& [version, expected] : {std::pair{6, "[]"}, std::pair{7, "[undefined]"}}) {
        Actions a;
        // With text on one side Add2 joins, so undefined is converted to text between the two
        // brackets and the result shows exactly what it became.
        a.push({V{"["}, V{Actions::Undefined{}}}).op(action::Add2);
        a.push({V{"]"}}).op(action::Add2).op(action::Trace);
        EXPECT_EQ(traceOf(a, static_cast<std::uint8_t>(version)),
                  (std::vector<std::string>{expected}));
    }
}

TEST(Interpreter, NamesIgnoreCaseBeforeVersion7) {
    for (const auto& [version, expected] : {std::pair{6, "1"}, std::pair{7, "undefined"}}) {
        Actions a;
        // The same letters are stored as "Abc" and read as "aBC". Version 6 finds the variable,
        // while version 7 treats them as two names.
        a.push({V{"Abc"}, V{1.0}}).op(action::SetVariable);
        a.push({V{"aBC"}}).op(action::GetVariable).op(action::Trace);
        EXPECT_EQ(traceOf(a, static_cast<std::uint8_t>(version)),
                  (std::vector<std::string>{expected}));
    }
}

} // namespace
