// Script engine speed: loops of simple actions, a recursive function and
// string building, each a frame script run straight on the script machine as
// the player runs it. "actions/s" counts the actions the interpreter executed
// (its budget counter), so it compares across scripts of any shape.

#include "swf/avm1/Vm.h"
#include "swf/format/ActionCodes.h"
#include "swf/format/Parse.h"
#include "swf/player/Clip.h"
#include "swf/player/RunContext.h"
#include "swf/writer/Actions.h"
#include "swf/writer/MovieWriter.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using swf::Actions;
using Reg = Actions::Register;
using Pool = Actions::Constant;

constexpr std::int32_t kLoopCount = 100'000;
constexpr std::int32_t kFibArgument = 20;
constexpr std::int32_t kStringLength = 5'000;

// A one-frame movie with an empty root: the clip scripts run on.
class ScriptStage {
  public:
    explicit ScriptStage(std::uint8_t version) : vm_(version) {
        swf::MovieOptions options;
        options.version = version;
        options.fileAttributes = version >= 8;
        swf::MovieWriter writer(options);
        writer.showFrame();
        movie_ = swf::parseMovie(writer.bytes()).movie;
        ctx_ = std::make_unique<swf::RunContext>(*movie_);
        root_ = std::make_shared<swf::Clip>(movie_->timeline, nullptr);
        vm_.setRoot(root_.get());
        vm_.setRunContext(ctx_.get());
    }

    // Runs `code` as a frame script; the number of actions it executed.
    // Work charged by size (long strings) is not counted as actions.
    std::uint64_t run(const std::vector<std::uint8_t>& code) {
        const std::uint64_t chargedBefore = vm_.chargedWork();
        vm_.runScript(code, *root_, movie_);
        vm_.collectIfDue();
        const std::uint64_t charged = vm_.chargedWork() - chargedBefore;
        return swf::avm1::Vm::kActionBudget - vm_.actionsLeft() - charged;
    }

  private:
    swf::avm1::Vm vm_;
    std::shared_ptr<const swf::Movie> movie_;
    std::unique_ptr<swf::RunContext> ctx_;
    std::shared_ptr<swf::Clip> root_;
};

void runScript(benchmark::State& state, const Actions& script, std::uint8_t version) {
    ScriptStage stage(version);
    const std::vector<std::uint8_t> code = script.bytes();
    std::uint64_t actions = 0;
    for (auto _ : state)
        actions += stage.run(code);
    state.counters["actions/s"] =
        benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kIsRate);
    state.counters["actions"] =
        benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kAvgIterations);
}

// for (i = 0; i < n; i++) sum += i;  on timeline variables, as the compiler
// writes it for a frame script: names from the constant pool.
Actions sumWithVariables(std::int32_t n) {
    const Pool sum{0}, i{1};
    Actions a;
    a.constantPool({"sum", "i"});
    a.push({sum, 0}).op(swf::action::SetVariable);
    a.push({i, 0}).op(swf::action::SetVariable);
    a.label("loop");
    a.push({i}).op(swf::action::GetVariable);
    a.push({n}).op(swf::action::Less2).op(swf::action::Not).ifTrue("done");
    a.push({sum, sum}).op(swf::action::GetVariable);
    a.push({i}).op(swf::action::GetVariable);
    a.op(swf::action::Add2).op(swf::action::SetVariable);
    a.push({i, i}).op(swf::action::GetVariable);
    a.op(swf::action::Increment).op(swf::action::SetVariable);
    a.jump("loop");
    a.label("done");
    return a;
}

// The same loop in a function whose locals live in registers
// (n: r1, sum: r2, i: r3), called once with `n`.
Actions sumWithRegisters(std::int32_t n) {
    Actions body;
    body.push({0}).storeRegister(2).op(swf::action::Pop);
    body.push({0}).storeRegister(3).op(swf::action::Pop);
    body.label("loop");
    body.push({Reg{3}, Reg{1}}).op(swf::action::Less2).op(swf::action::Not).ifTrue("done");
    body.push({Reg{2}, Reg{3}}).op(swf::action::Add2).storeRegister(2).op(swf::action::Pop);
    body.push({Reg{3}}).op(swf::action::Increment).storeRegister(3).op(swf::action::Pop);
    body.jump("loop");
    body.label("done");
    body.push({Reg{2}}).op(swf::action::Return);
    Actions a;
    a.constantPool({"sumTo"});
    a.defineFunction2("sumTo", 4,
                      swf::action::SuppressThis | swf::action::SuppressArguments |
                          swf::action::SuppressSuper,
                      {{1, "n"}}, body);
    a.push({n, 1, Pool{0}}).op(swf::action::CallFunction).op(swf::action::Pop);
    return a;
}

// function fib(n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }
// with `n` in register 1, called once.
Actions recursiveFib(std::int32_t n) {
    Actions body;
    body.push({Reg{1}, 2}).op(swf::action::Less2).op(swf::action::Not).ifTrue("recurse");
    body.push({Reg{1}}).op(swf::action::Return);
    body.label("recurse");
    body.push({Reg{1}, 1}).op(swf::action::Subtract);
    body.push({1, Pool{0}}).op(swf::action::CallFunction);
    body.push({Reg{1}, 2}).op(swf::action::Subtract);
    body.push({1, Pool{0}}).op(swf::action::CallFunction);
    body.op(swf::action::Add2).op(swf::action::Return);
    Actions a;
    a.constantPool({"fib"});
    a.defineFunction2("fib", 2,
                      swf::action::SuppressThis | swf::action::SuppressArguments |
                          swf::action::SuppressSuper,
                      {{1, "n"}}, body);
    a.push({n, 1, Pool{0}}).op(swf::action::CallFunction).op(swf::action::Pop);
    return a;
}

// s = ""; for (i = 0; i < n; i++) s += "x";  on timeline variables.
Actions buildString(std::int32_t n) {
    const Pool s{0}, i{1}, x{2}, empty{3};
    Actions a;
    a.constantPool({"s", "i", "x", ""});
    a.push({s, empty}).op(swf::action::SetVariable);
    a.push({i, 0}).op(swf::action::SetVariable);
    a.label("loop");
    a.push({i}).op(swf::action::GetVariable);
    a.push({n}).op(swf::action::Less2).op(swf::action::Not).ifTrue("done");
    a.push({s, s}).op(swf::action::GetVariable);
    a.push({x}).op(swf::action::Add2).op(swf::action::SetVariable);
    a.push({i, i}).op(swf::action::GetVariable);
    a.op(swf::action::Increment).op(swf::action::SetVariable);
    a.jump("loop");
    a.label("done");
    return a;
}

// The argument is the movie's version: 6 folds names to compare them, 8 does not.
void BM_LoopWithVariables(benchmark::State& state) {
    runScript(state, sumWithVariables(kLoopCount), static_cast<std::uint8_t>(state.range(0)));
}
BENCHMARK(BM_LoopWithVariables)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_LoopWithRegisters(benchmark::State& state) {
    runScript(state, sumWithRegisters(kLoopCount), static_cast<std::uint8_t>(state.range(0)));
}
BENCHMARK(BM_LoopWithRegisters)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_RecursiveFib(benchmark::State& state) {
    runScript(state, recursiveFib(kFibArgument), static_cast<std::uint8_t>(state.range(0)));
}
BENCHMARK(BM_RecursiveFib)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_StringBuilding(benchmark::State& state) {
    runScript(state, buildString(kStringLength), static_cast<std::uint8_t>(state.range(0)));
}
BENCHMARK(BM_StringBuilding)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
