// setInterval and setTimeout: they fire on the player's clock across
// frames, as often as their due times pass, with their arguments, until
// cleared; and what they call stays alive while they are registered.

#include "swf/avm1/Vm.h"
#include "swf/format/ActionCodes.h"
#include "swf/player/Player.h"
#include "swf/writer/Actions.h"
#include "swf/writer/MovieWriter.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using namespace swf;

namespace {

using V = Actions::Value;

// A movie at 10 frames a second (100 ms a frame) whose scripts set timers
// up; each run frame's trace comes back on its own. One script makes a
// stopped one-frame movie; more make a playing movie of that many frames.
class TimedMovie {
  public:
    explicit TimedMovie(const Actions& script, std::uint8_t version = 8)
        : TimedMovie(std::vector<Actions>{script}, version) {}

    TimedMovie(const std::vector<Actions>& frameScripts, std::uint8_t version) {
        MovieOptions options;
        options.version = version;
        options.frameRate = 10;
        options.fileAttributes = version >= 8;
        MovieWriter writer(options);
        for (Actions script : frameScripts) {
            if (frameScripts.size() == 1)
                script.stop();
            writer.doAction(script.bytes()).showFrame();
        }
        load(writer.bytes(), frameScripts.size() > 1);
    }

    // Any movie, at whatever rate it says.
    TimedMovie(const std::vector<std::uint8_t>& movie, bool playing) { load(movie, playing); }

    // What loading the movie traced.
    std::vector<std::string> firstFrame() { return take(); }

    // The lines each of the next `count` frames traced, joined by spaces.
    std::vector<std::string> frames(int count) {
        take();
        std::vector<std::string> result;
        for (int i = 0; i < count; ++i) {
            player_.runFrame();
            std::string joined;
            for (const std::string& line : take())
                joined += (joined.empty() ? "" : " ") + line;
            result.push_back(joined);
        }
        return result;
    }

  private:
    void load(const std::vector<std::uint8_t>& movie, bool playing) {
        player_.setTraceSink([this](std::string_view line) { lines_.emplace_back(line); });
        player_.loadBytes(movie);
        if (playing)
            player_.play();
    }

    std::vector<std::string> take() { return std::exchange(lines_, {}); }

    Player player_;
    std::vector<std::string> lines_;
};

// name(args…), its result left on the stack.
void callFunction(Actions& a, const std::string& name, const std::vector<V>& args) {
    for (auto it = args.rbegin(); it != args.rend(); ++it)
        a.push({*it});
    a.push({V{static_cast<double>(args.size())}, V{name}}).op(action::CallFunction);
}

// A variable's value as an argument: pushes its name and reads it.
struct Variable {
    std::string name;
};

// name(args…) where some arguments are variables.
void callWith(Actions& a, const std::string& name,
              const std::vector<std::variant<V, Variable>>& args) {
    for (auto it = args.rbegin(); it != args.rend(); ++it) {
        if (const auto* variable = std::get_if<Variable>(&*it))
            a.push({V{variable->name}}).op(action::GetVariable);
        else
            a.push({std::get<V>(*it)});
    }
    a.push({V{static_cast<double>(args.size())}, V{name}}).op(action::CallFunction);
}

// function name() { trace(prefix + getTimer()); }
void defineTimeTracer(Actions& a, const std::string& name, const std::string& prefix = "") {
    Actions body;
    body.push({V{prefix}});
    callFunction(body, "getTimer", {});
    body.op(action::Add2).op(action::Trace);
    a.defineFunction(name, {}, body);
}

TEST(Timers, AnIntervalFiresOnThePlayersClock) {
    Actions a;
    defineTimeTracer(a, "tick");
    a.push({V{"id"}});
    callWith(a, "setInterval", {Variable{"tick"}, V{250.0}});
    a.op(action::SetVariable);
    a.push({V{"id"}}).op(action::GetVariable).op(action::Trace);
    TimedMovie movie(a);
    EXPECT_EQ(movie.firstFrame(), (std::vector<std::string>{"1"}));
    // Due at 250, 500, 750 and 1000 ms: each fires, with the clock at its
    // time, before the first frame at or after it (one every 100 ms).
    EXPECT_EQ(movie.frames(10),
              (std::vector<std::string>{"", "", "250", "", "500", "", "", "750", "", "1000"}));
}

TEST(Timers, AnIntervalShorterThanAFrameFiresForEveryDueTime) {
    struct Case {
        double interval;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {30, {"30 60 90", "120 150 180", "210 240 270 300"}},
        // Nothing fires more often than every 10 ms.
        {0,
         {"10 20 30 40 50 60 70 80 90 100", "110 120 130 140 150 160 170 180 190 200",
          "210 220 230 240 250 260 270 280 290 300"}},
        {-5,
         {"10 20 30 40 50 60 70 80 90 100", "110 120 130 140 150 160 170 180 190 200",
          "210 220 230 240 250 260 270 280 290 300"}},
    };
    for (const Case& c : cases) {
        Actions a;
        defineTimeTracer(a, "tick");
        callWith(a, "setInterval", {Variable{"tick"}, V{c.interval}});
        a.op(action::Pop);
        TimedMovie movie(a);
        EXPECT_EQ(movie.frames(3), c.expected) << "every " << c.interval << " ms";
    }
}

TEST(Timers, ClearIntervalStopsItEvenFromItsOwnCallback) {
    // n = 0; function tick() { trace(++n); if (n == 3) clearInterval(id); }
    Actions body;
    body.push({V{"n"}, V{"n"}}).op(action::GetVariable).op(action::Increment);
    body.op(action::SetVariable);
    body.push({V{"n"}}).op(action::GetVariable).op(action::Trace);
    body.push({V{"n"}}).op(action::GetVariable).push({V{3.0}}).op(action::Equals2);
    body.op(action::Not).ifTrue("done");
    callWith(body, "clearInterval", {Variable{"id"}});
    body.op(action::Pop).label("done");
    Actions a;
    a.push({V{"n"}, V{0.0}}).op(action::SetVariable);
    a.defineFunction("tick", {}, body);
    a.push({V{"id"}});
    callWith(a, "setInterval", {Variable{"tick"}, V{100.0}});
    a.op(action::SetVariable);
    TimedMovie movie(a);
    EXPECT_EQ(movie.frames(6), (std::vector<std::string>{"1", "2", "3", "", "", ""}));
}

TEST(Timers, ATimeoutFiresOnceAndExistsFromSwf8) {
    Actions a;
    defineTimeTracer(a, "tick", "timeout at ");
    a.push({V{"setTimeout"}}).op(action::GetVariable).op(action::TypeOf).op(action::Trace);
    callWith(a, "setTimeout", {Variable{"tick"}, V{150.0}});
    a.op(action::Trace);

    TimedMovie eight(a, 8);
    EXPECT_EQ(eight.firstFrame(), (std::vector<std::string>{"function", "1"}));
    EXPECT_EQ(eight.frames(4), (std::vector<std::string>{"", "timeout at 150", "", ""}));

    TimedMovie seven(a, 7);
    EXPECT_EQ(seven.firstFrame(), (std::vector<std::string>{"undefined", "undefined"}));
    EXPECT_EQ(seven.frames(3), (std::vector<std::string>{"", "", ""}));
}

TEST(Timers, ClearTimeoutCancelsATimeout) {
    Actions a;
    defineTimeTracer(a, "tick");
    a.push({V{"id"}});
    callWith(a, "setTimeout", {Variable{"tick"}, V{150.0}});
    a.op(action::SetVariable);
    callWith(a, "clearTimeout", {Variable{"id"}});
    a.op(action::Pop);
    TimedMovie movie(a);
    EXPECT_EQ(movie.frames(3), (std::vector<std::string>{"", "", ""}));
}

TEST(Timers, TheMethodFormCallsTheObjectsMethodWithTheArguments) {
    // o = {name: "o"}; o.m = function (a, b) { trace(this.name + a + b); };
    // setInterval(o, "m", 100, "x", "y"); later o.m is replaced.
    Actions method;
    method.push({V{"this"}}).op(action::GetVariable).push({V{"name"}}).op(action::GetMember);
    method.push({V{"a"}}).op(action::GetVariable).op(action::Add2);
    method.push({V{"b"}}).op(action::GetVariable).op(action::Add2).op(action::Trace);
    Actions a;
    a.push({V{"o"}, V{"name"}, V{"o"}, V{1.0}}).op(action::InitObject).op(action::SetVariable);
    a.push({V{"o"}}).op(action::GetVariable).push({V{"m"}});
    a.defineFunction("", {"a", "b"}, method);
    a.op(action::SetMember);
    callWith(a, "setInterval", {Variable{"o"}, V{"m"}, V{100.0}, V{"x"}, V{"y"}});
    a.op(action::Trace);
    TimedMovie movie(a);
    EXPECT_EQ(movie.firstFrame(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(movie.frames(2), (std::vector<std::string>{"oxy", "oxy"}));
}

TEST(Timers, IdsCountUpFromOneAndBadCallsMakeNoTimer) {
    Actions a;
    defineTimeTracer(a, "tick");
    callWith(a, "setInterval", {Variable{"tick"}, V{100.0}});
    a.op(action::Trace);
    callWith(a, "setTimeout", {Variable{"tick"}, V{100.0}});
    a.op(action::Trace);
    callWith(a, "setInterval", {V{5.0}, V{100.0}}); // no function, no object
    a.op(action::Trace);
    callWith(a, "setInterval", {Variable{"tick"}}); // no delay
    a.op(action::Trace);
    callWith(a, "setInterval", {Variable{"tick"}, V{Actions::Undefined{}}});
    a.op(action::Trace);
    callWith(a, "setInterval", {Variable{"tick"}, V{100.0}});
    a.op(action::Trace);
    TimedMovie movie(a);
    EXPECT_EQ(movie.firstFrame(),
              (std::vector<std::string>{"1", "2", "undefined", "undefined", "undefined", "3"}));
}

TEST(Timers, TimersDueBeforeAFrameRunBeforeItAndTheirGotosAfterAllOfThem) {
    // Frame 1: two 10 ms intervals whose callback traces and sends the
    // timeline to frame 3; frame 2 and 3 trace themselves, and frame 3
    // clears both intervals.
    Actions callback;
    callback.push({V{"timer"}}).op(action::Trace);
    callback.push({V{3.0}, V{1}, V{"gotoAndStop"}}).op(action::CallFunction).op(action::Pop);
    Actions first;
    first.defineFunction("tick", {}, callback);
    for (const char* id : {"first", "second"}) {
        first.push({V{id}});
        callWith(first, "setInterval", {Variable{"tick"}, V{10.0}});
        first.op(action::SetVariable);
    }
    Actions second;
    second.trace("frame 2");
    Actions third;
    third.trace("frame 3");
    for (const char* id : {"first", "second"}) {
        callWith(third, "clearInterval", {Variable{id}});
        third.op(action::Pop);
    }
    TimedMovie movie({first, second, third}, 8);
    // Both callbacks run before the goto's frame does; frame 2 never comes.
    EXPECT_EQ(movie.frames(2), (std::vector<std::string>{"timer timer frame 3", ""}));
}

TEST(Timers, AMethodTimerOnAClipStopsWhenTheClipLeavesTheStage) {
    MovieOptions options;
    options.version = 8;
    options.frameRate = 10;
    MovieWriter writer(options);
    TimelineWriter sprite;
    sprite.showFrame();
    PlaceObject place;
    place.depth = 1;
    place.characterId = writer.defineSprite(sprite);
    place.name = "clip";
    // clip.m = function () { trace("m"); }; setInterval(clip, "m", 100);
    Actions method;
    method.trace("m");
    Actions script;
    script.push({V{"clip"}}).op(action::GetVariable).push({V{"m"}});
    script.defineFunction("", {}, method);
    script.op(action::SetMember);
    callWith(script, "setInterval", {Variable{"clip"}, V{"m"}, V{100.0}});
    script.op(action::Pop);
    writer.place(place).doAction(script.bytes()).showFrame();
    writer.remove(1).showFrame();
    writer.showFrame();
    TimedMovie movie(writer.bytes(), true);
    // Due at 100 ms, before frame 2 takes the clip away; never again.
    EXPECT_EQ(movie.frames(3), (std::vector<std::string>{"m", "", ""}));
}

// A native callback that counts its calls and checks its argument survived.
int nativeCalls = 0;
avm1::Value countCall(avm1::Vm& vm, avm1::Object*, std::span<const avm1::Value> args) {
    if (!args.empty() && args[0].object() && vm.toString(args[0].object()->get("kept")) == "yes")
        ++nativeCalls;
    return {};
}

TEST(Timers, WhatATimerCallsStaysAliveWhileItIsRegistered) {
    avm1::Vm vm(8);
    avm1::TimerQueue::Callback callback;
    callback.function = avm1::Value(vm.newNative(countCall));
    avm1::Object* argument = vm.newObject();
    argument->set("kept", avm1::Value("yes"));
    callback.args = {avm1::Value(argument)};
    const std::int32_t id = vm.timers().add(std::move(callback), 50, vm.timer(), false);

    vm.collectGarbage();
    const std::size_t withTimer = vm.heap().size();
    nativeCalls = 0;
    vm.runTimers(120);
    EXPECT_EQ(nativeCalls, 2);

    EXPECT_TRUE(vm.timers().remove(id));
    EXPECT_FALSE(vm.timers().remove(id));
    vm.collectGarbage();
    // The function and its argument went with the timer.
    EXPECT_EQ(vm.heap().size(), withTimer - 2);
}

} // namespace
