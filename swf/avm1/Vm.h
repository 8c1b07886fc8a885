#pragma once
// The script machine of one movie: its heap, its globals, the conversions
// that may call back into scripts, calls, and running action bytes.

#include "swf/avm1/Function.h"
#include "swf/avm1/Heap.h"
#include "swf/avm1/KeyboardState.h"
#include "swf/avm1/Object.h"
#include "swf/avm1/TimerQueue.h"
#include "swf/avm1/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace swf {
class Clip;
struct RunContext;
} // namespace swf

namespace swf::avm1 {

class Scope;
class MovieClipObject;

// A value thrown by a script (Throw, or an error of a built-in).
struct ScriptThrow {
    Value value;
};

enum class PrimitiveHint { None, Number, String };

struct Prototypes {
    Object* object = nullptr;
    Object* function = nullptr;
    Object* array = nullptr;
    Object* string = nullptr;
    Object* number = nullptr;
    Object* boolean = nullptr;
    Object* date = nullptr;
    Object* error = nullptr;
    Object* movieClip = nullptr;
};

class Vm {
  public:
    using TraceSink = std::function<void(std::string_view)>;
    using LogSink = std::function<void(std::string_view)>;

    explicit Vm(int swfVersion);
    ~Vm();
    Vm(const Vm&) = delete;
    Vm& operator=(const Vm&) = delete;

    int swfVersion() const { return swfVersion_; }
    bool caseSensitive() const { return swfVersion_ >= 7; }
    bool namesEqual(std::string_view a, std::string_view b) const;
    std::string foldName(std::string_view name) const;

    Heap& heap() { return heap_; }
    Object* global() const { return global_; }
    Prototypes& protos() { return protos_; }

    // Allocation helpers.
    Object* newObject();
    Object* newArray(std::vector<Value> elements = {});
    NativeFunction* newNative(NativeCall onCall, NativeCall asConstructor = nullptr,
                              NativeAllocate allocate = nullptr);
    // A method on `target` (hidden from for..in, as the player's are).
    NativeFunction* defineMethod(Object* target, std::string_view name, NativeCall onCall);
    // Creates a class: constructor function, its prototype object (with
    // `constructor`), stored in _global under `name`.
    NativeFunction* defineClass(std::string_view name, Object* prototype, NativeCall onCall,
                                NativeCall asConstructor = nullptr,
                                NativeAllocate allocate = nullptr);
    Object* makeError(std::string_view message);

    // Conversions with the movie's version rules; objects are asked through
    // valueOf/toString, which may run scripts.
    Value toPrimitive(const Value& v, PrimitiveHint hint = PrimitiveHint::None);
    double toNumber(const Value& v);
    std::string toString(const Value& v);
    bool toBoolean(const Value& v) const;
    std::int32_t toInt32(const Value& v) { return avm1::toInt32(toNumber(v)); }
    // Wraps primitives in their objects; null for undefined and null.
    Object* toObject(const Value& v);
    std::string typeOf(const Value& v) const;
    bool strictEquals(const Value& a, const Value& b) const;
    bool looseEquals(const Value& a, const Value& b);
    // ECMA's abstract relational comparison a < b: undefined when NaN is met.
    Value lessThan(const Value& a, const Value& b);
    bool instanceOf(const Value& v, Object* constructor);

    // Calls; `thisObject` may be null.
    Value call(const Value& function, Object* thisObject, std::span<const Value> args);
    Value callMethod(Object* object, std::string_view name, std::span<const Value> args);
    Value construct(const Value& constructor, std::span<const Value> args);

    // Runs a block of actions as a frame script (or event handler) of `clip`.
    // Errors end the block; a runaway script is stopped and logged. A run
    // begun inside another (a constructor attachMovie calls) shares the
    // outer run's allowance of actions and memory, and stopping it stops the
    // outer run too, so a loop of such runs cannot renew the allowance.
    void runScript(std::span<const std::uint8_t> code, Clip& clip,
                   const std::shared_ptr<const void>& owner);
    // Calls a function as the player does for events: errors end the call.
    Value callSafely(const Value& function, Object* thisObject, std::span<const Value> args);

    // The movie's timelines, as the display side gives them.
    void setRoot(Clip* root) { root_ = root; }
    Clip* root() const { return root_; }
    void setRunContext(RunContext* ctx) { ctx_ = ctx; }
    RunContext* runContext() const { return ctx_; }
    // The script object of a timeline, made on first use.
    Object* clipObject(Clip& clip);

    void setTraceSink(TraceSink sink) { trace_ = std::move(sink); }
    void trace(std::string_view line);
    void setLogSink(LogSink sink) { log_ = std::move(sink); }
    void log(std::string_view line);

    // The player's own generator: Math.random and RandomNumber.
    std::mt19937& random() { return random_; }
    // Milliseconds since the movie started, on the player's clock.
    double timer() const { return timerMs_; }
    void setTimer(double ms) { timerMs_ = ms; }

    // Key.isDown and its kin answer from this; the host reports keys here.
    KeyboardState& keyboard() { return keyboard_; }

    // setInterval and setTimeout; the player runs the ones due before each
    // frame (see TimerQueue::runDue).
    TimerQueue& timers() { return timers_; }
    void runTimers(double until, const std::function<void()>& afterBatch = {}) {
        timers_.runDue(*this, until, afterBatch);
    }

    // Milliseconds since 1970 on the wall clock: what `new Date()` reads.
    // Tests put a fixed clock here.
    using WallClock = std::function<double()>;
    void setWallClock(WallClock clock) { wallClock_ = std::move(clock); }
    double wallClockMs() const;

    // Object.registerClass: export name -> constructor.
    std::map<std::string, Object*>& registeredClasses() { return registeredClasses_; }

    // Frees what nothing reaches; call only between scripts.
    void collectGarbage();
    void collectIfDue();

    // Limits that keep a hostile movie from hanging or exhausting us.
    static constexpr int kMaxCallDepth = 256;
    static constexpr std::uint64_t kActionBudget = 20'000'000;
    static constexpr std::size_t kMaxStack = 1u << 20;
    static constexpr std::size_t kMaxStringLength = 16u << 20;
    static constexpr std::size_t kStringBytesPerAction = 64;
    static constexpr std::size_t kMaxArrayLength = 1u << 24;
    static constexpr std::size_t kMemoryBudget = 512u << 20; // bytes per frame's scripts

    // Actions one run of scripts may take before it is stopped; kActionBudget
    // unless the host wants runaway scripts caught sooner.
    void setActionBudget(std::uint64_t actions) { actionBudget_ = actions; }
    std::uint64_t actionBudget() const { return actionBudget_; }
    // From here on the budget is shared by every run until the next call:
    // the player calls this as each frame starts, so a frame whose scripts
    // keep requeueing each other is held to one budget, not one per run.
    // The memory budget (chargeMemory) is shared the same way.
    void startFrame() {
        frameActionsLeft_ = actionBudget_;
        frameMemoryLeft_ = memoryBudget_;
    }
    // Bytes of large strings, objects, array growth and bitmaps the scripts
    // of one frame may create; kMemoryBudget unless the host lowers it.
    void setScriptMemoryBudget(std::size_t bytes) { memoryBudget_ = bytes; }

    // Interpreter state shared by nested calls.
    std::vector<Value>& stack() { return stack_; }
    int& callDepth() { return callDepth_; }
    std::uint64_t& actionsLeft() { return actionsLeft_; }
    // Work a built-in does in proportion to what scripts made (searching
    // thousands of children by name, say) costs actions too, so a script
    // cannot make a frame take minutes without spending its budget. Only
    // inside a run; stops the script once the budget is gone.
    void spendActions(std::uint64_t actions);
    // Everything spendActions has taken from budgets so far.
    std::uint64_t chargedWork() const { return chargedWork_; }
    // A string a script builds costs actions by its length: copying a
    // megabyte-long string on every step of a loop must not be as cheap as
    // adding two numbers. Stops the script when the string would pass the
    // length limit.
    void chargeNewString(std::size_t length);
    std::vector<Object*>& extraRoots() { return extraRoots_; }
    // Expires with the machine: what holds a root from outside it and may
    // outlive it (a pending load) checks this before letting go.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }
    std::vector<MovieClipObject*>& clipObjects() { return clipObjects_; }
    ScriptFunction* currentCallee() const { return currentCallee_; }
    void setCurrentCallee(ScriptFunction* callee) { currentCallee_ = callee; }

    // getURL and its kin: the display side decides what loading means.
    using UrlHandler =
        std::function<void(const std::string& url, const std::string& target, Clip* clip)>;
    void setUrlHandler(UrlHandler handler) { urlHandler_ = std::move(handler); }
    void openUrl(const std::string& url, const std::string& target, Clip* clip);

  private:
    class RunAllowance;

    void installGlobals();

    int swfVersion_;
    Heap heap_;
    Object* global_ = nullptr;
    Prototypes protos_;
    Clip* root_ = nullptr;
    RunContext* ctx_ = nullptr;
    TraceSink trace_;
    LogSink log_;
    std::mt19937 random_{0x5eed};
    double timerMs_ = 0;
    TimerQueue timers_;
    KeyboardState keyboard_;
    WallClock wallClock_;
    std::map<std::string, Object*> registeredClasses_;
    std::vector<Value> stack_;
    int callDepth_ = 0;
    std::uint64_t actionBudget_ = kActionBudget;
    std::uint64_t chargedWork_ = 0;
    std::uint64_t actionsLeft_ = kActionBudget;
    std::optional<std::uint64_t> frameActionsLeft_; // set once frames are counted
    std::size_t memoryBudget_ = kMemoryBudget;
    std::optional<std::size_t> frameMemoryLeft_;
    int runsInProgress_ = 0; // runScript and callSafely calls, nested ones included
    std::vector<Object*> extraRoots_;
    std::shared_ptr<const void> lifetime_ = std::make_shared<int>(0);
    std::vector<MovieClipObject*> clipObjects_;
    ScriptFunction* currentCallee_ = nullptr;
    UrlHandler urlHandler_;
};

// Names the running function for `arguments.caller` while it runs.
class CalleeScope {
  public:
    CalleeScope(Vm& vm, ScriptFunction* callee) : vm_(vm), saved_(vm.currentCallee()) {
        vm.setCurrentCallee(callee);
    }
    ~CalleeScope() { vm_.setCurrentCallee(saved_); }
    CalleeScope(const CalleeScope&) = delete;
    CalleeScope& operator=(const CalleeScope&) = delete;

  private:
    Vm& vm_;
    ScriptFunction* saved_;
};

} // namespace swf::avm1
