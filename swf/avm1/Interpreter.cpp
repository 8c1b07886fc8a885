/*
 * Runs AVM1 bytecode, applying one action after another to the Vm's value stack, a chain of scopes
 * and the clips of the timeline. Interpreter::runBlock (frame actions) and
 * Interpreter::callFunction (script functions) each fill an Activation and hand it to a Machine,
 * whose execute loop decodes an action and dispatches it through step. With and try blocks run
 * execute again over a part of the same code, while calls to script functions come back in with a
 * new Activation. Jumps, returns and halts work by changing `pos` or `returned`, which the loop
 * tests before each action. Guard objects restore the call depth, and a function's stack, when an
 * exception passes through.
 */
#include "swf/avm1/Interpreter.h"

#include "swf/avm1/ActionStream.h"
#include "swf/avm1/ButtonObject.h"
#include "swf/avm1/Function.h"
#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/Scope.h"
#include "swf/avm1/StringUtil.h"
#include "swf/avm1/SuperObject.h"
#include "swf/avm1/TextFieldObject.h"
#include "swf/avm1/Vm.h"
#include "swf/format/ActionCodes.h"
#include "swf/player/Clip.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

namespace swf::avm1 {

namespace {

using action::Code;

// Nested with/try blocks each take a native frame; deeper ones abort.
constexpr int kMaxBlockNesting = 64;
// Frame actions and plain DefineFunction functions state no register count, so they get registers
// 0 to 3.
constexpr int kDefaultRegisters = 4;

// State of one running block or function call. Nested with and try blocks share it, so a position,
// register or return they set is seen by the code around them. The raw Object and Scope pointers
// keep nothing alive; they rely on the heap collecting only between scripts.
struct Activation {
    Vm& vm;
    std::span<const std::uint8_t> code;
    // Keeps the bytes behind `code` alive. Functions defined by this code take a share, because
    // their bodies are views into the same bytes.
    std::shared_ptr<const void> owner;
    std::shared_ptr<const std::vector<std::string>> constants;
    // Index of the next action. While an action runs this already points past it, which is where
    // jump offsets and block sizes are counted from.
    std::size_t pos = 0;
    Scope* scope = nullptr;
    Object* thisObject = nullptr;
    Object* homeObject = nullptr; // where super looks further up from
    ScriptFunction* callee = nullptr;
    std::shared_ptr<Clip> base;   // the timeline the code belongs to
    std::shared_ptr<Clip> target; // SetTarget's current target
    std::vector<Value> registers;
    // pop() does not go below this index, so a function cannot consume its caller's values.
    std::size_t stackBase = 0;
    int swfVersion = 0;
    int blockDepth = 0;
    // Set by Return and by haltIfBaseRemoved; it stops the execute loops of this activation, the
    // nested ones included.
    bool returned = false;
    Value returnValue;

    explicit Activation(Vm& machine) : vm(machine) {}
};

// A with or try block runs in native frames of its own, as a call does: it
// counts against the activation's nesting and the machine's call depth, so
// blocks nested in deep recursion cannot overflow the native stack.
class BlockGuard {
  public:
    BlockGuard(Vm& vm, int& blockDepth) : vm_(vm), blockDepth_(blockDepth) {
        // Both limits are tested before either counter changes: a constructor that throws gets no
        // destructor call, so a count raised earlier would stay raised.
        if (blockDepth_ >= kMaxBlockNesting)
            throw ScriptAbort{"blocks nested too deep"};
        if (vm_.callDepth() >= Vm::kMaxCallDepth)
            throw ScriptAbort{"256 levels of recursion were exceeded in one action list"};
        ++blockDepth_;
        ++vm_.callDepth();
    }
    ~BlockGuard() {
        --blockDepth_;
        --vm_.callDepth();
    }
    BlockGuard(const BlockGuard&) = delete;
    BlockGuard& operator=(const BlockGuard&) = delete;

  private:
    Vm& vm_;
    int& blockDepth_;
};

// Unwinds the call depth and the stack when a call ends, thrown or not.
class CallGuard {
  public:
    // `ownStack`: the call's values are dropped when it ends. Blocks of
    // frame actions share one stack, as in the player: what one leaves on
    // it the next may pop.
    CallGuard(Vm& vm, bool ownStack)
        : vm_(vm), stackSize_(ownStack ? vm.stack().size() : Vm::kMaxStack) {
        // The count must come down again before the throw, since the destructor does not run for a
        // guard whose constructor failed.
        if (++vm_.callDepth() > Vm::kMaxCallDepth) {
            --vm_.callDepth();
            throw ScriptAbort{"256 levels of recursion were exceeded in one action list"};
        }
    }
    ~CallGuard() {
        --vm_.callDepth();
        // Cuts the stack back but does not grow it. Without a stack of its own the limit is
        // kMaxStack, which push() does not exceed, so the values of frame actions stay for the
        // next block.
        if (vm_.stack().size() > stackSize_)
            vm_.stack().resize(stackSize_);
    }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;

  private:
    Vm& vm_;
    std::size_t stackSize_;
};

// Interprets the code of one Activation, to which it holds a reference. Operands are popped in the
// reverse of the order they were pushed, and the helpers for calls push exactly one result, even
// when there was nothing to call.
class Machine {
  public:
    explicit Machine(Activation& act)
        : act_(act), vm_(act.vm), baseGoneAtStart_(act.base && act.base->removed()) {}

    void execute(std::size_t begin, std::size_t end);

  private:
    // Stack.
    Value pop() {
        auto& stack = vm_.stack();
        // Popping an empty stack gives undefined instead of an error, so code that pops too much
        // keeps running.
        if (stack.size() <= act_.stackBase)
            return {};
        Value v = std::move(stack.back());
        stack.pop_back();
        return v;
    }
    void push(Value v) {
        auto& stack = vm_.stack();
        if (stack.size() >= Vm::kMaxStack)
            throw ScriptAbort{"stack overflow"};
        stack.push_back(std::move(v));
    }
    // Pushes undefined when the stack is empty, so there is a value to refer to. The reference
    // points into the stack: copy the value before pushing again.
    Value& top() {
        auto& stack = vm_.stack();
        if (stack.size() <= act_.stackBase)
            push({});
        return stack.back();
    }
    Value boolean(bool b) const {
        // File version 4 has no booleans: comparisons give 1 or 0.
        return act_.swfVersion < 5 ? Value(b ? 1.0 : 0.0) : Value(b);
    }
    // Pops a count, then that many values; the first one popped becomes args[0]. The count is cut
    // to the stack's size, so asking for a million with three values there gives three. Negative,
    // NaN and infinite counts give none. Inside a function the size includes the caller's values,
    // but pop() yields undefined for those.
    std::vector<Value> popArgs() {
        const double count = vm_.toNumber(pop());
        std::size_t n = 0;
        if (count > 0 && std::isfinite(count))
            n = static_cast<std::size_t>(std::min(count, double(vm_.stack().size())));
        std::vector<Value> args;
        args.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            args.push_back(pop());
        return args;
    }

    // One action; returns false when the block ends here.
    bool step(std::uint8_t code, ActionStream payload, std::size_t payloadStart,
              std::size_t payloadLength);

    void doPush(ActionStream payload);
    void doConstantPool(ActionStream payload);
    void doDefineFunction(ActionStream payload, std::size_t bodyStart, bool v2);
    void doWith(ActionStream payload);
    void doTry(ActionStream payload);
    void doJump(std::int16_t offset);
    void doCallFrame();
    void doWaitForFrame(int frame, std::uint8_t skip);
    void skipActions(int count);
    void doEnumerate(Object* object);
    void doGetUrl(const std::string& url, const std::string& target);

    // Variables and paths.
    Value getVariable(std::string_view name);
    void setVariable(std::string_view name, const Value& value);
    void defineLocal(std::string_view name, const Value& value, bool onlyIfAbsent);
    bool deleteVariable(std::string_view name);
    Object* targetObject();
    Object* resolvePath(std::string_view path, Object* start);
    Value lookupScopes(std::string_view name, Object** foundIn = nullptr);
    Object* lookupSpecial(std::string_view name, bool& found);

    // Calls.
    void callFunction(const std::string& name, std::vector<Value> args);
    // False when there was no object to call on.
    bool callMethod(const Value& objectValue, const Value& nameValue, std::vector<Value> args);
    // A call may take the code's own clip off the stage; its script then
    // ends there, as in the player. True when it did.
    bool haltIfBaseRemoved();
    void newObject(const std::string& name, std::vector<Value> args);
    // False when there was no object to construct from.
    bool newMethod(const Value& objectValue, const Value& nameValue, std::vector<Value> args);

    // Timeline.
    Clip* targetClip() { return act_.target.get(); }
    void setTarget(std::string_view path);
    void retarget(std::shared_ptr<Clip> clip);
    void gotoFrame2(const Value& frame, bool play, int bias);
    Value getProperty(const Value& target, int index);
    void setProperty(const Value& target, int index, const Value& value);

    Activation& act_;
    Vm& vm_;
    bool baseGoneAtStart_;     // the code's clip was off the stage already
    bool foundInWith_ = false; // where the last lookupScopes found its name
};

// A 1-based frame number as scripts give it (wrapping as 32-bit integers
// do) to a 0-based index, clamped into int range.
int frameNumberToIndex(double number, int bias) {
    // The sum is done in 64 bits so that the bias cannot overflow it. With no bias, frame 5 gives
    // index 4, and frame 0 or a negative one gives -1.
    const std::int64_t index = std::int64_t{avm1::toInt32(number)} - 1 + bias;
    return static_cast<int>(std::clamp<std::int64_t>(index, -1, std::numeric_limits<int>::max()));
}

// The position in this table is the index that GetProperty and SetProperty take from the stack: 0
// is _x, 6 is _alpha, 21 is _ymouse. The order belongs to the file format and must not change.
constexpr const char* kPropertyNames[] = {
    "_x",           "_y",           "_xscale",       "_yscale",       "_currentframe",
    "_totalframes", "_alpha",       "_visible",      "_width",        "_height",
    "_rotation",    "_target",      "_framesloaded", "_name",         "_droptarget",
    "_url",         "_highquality", "_focusrect",    "_soundbuftime", "_quality",
    "_xmouse",      "_ymouse",
};

// Runs actions while `pos` lies in [begin, end); the caller has set `pos` to the start. Leaving
// the range in either direction ends this call alone, so a jump out of a with or try body returns
// to doWith or doTry, and the loop outside carries on from the new position.
void Machine::execute(std::size_t begin, std::size_t end) {
    end = std::min(end, act_.code.size());
    while (!act_.returned && act_.pos >= begin && act_.pos < end) {
        // The budget belongs to the Vm, so nested blocks and calls draw on the same one. This is
        // what ends an endless loop.
        if (vm_.actionsLeft() == 0)
            throw ScriptAbort{"a script ran too long and was stopped"};
        --vm_.actionsLeft();
        const std::uint8_t code = act_.code[act_.pos++];
        if (code == action::End) {
            // End finishes the whole code and not just this range: with `pos` at the very end, the
            // loops outside stop too.
            act_.pos = act_.code.size();
            return;
        }
        std::span<const std::uint8_t> body;
        std::size_t payloadStart = act_.pos;
        if (action::hasPayload(code)) {
            // A length field cut off by the end of the code is treated like End.
            if (act_.pos + 2 > act_.code.size()) {
                act_.pos = act_.code.size();
                return;
            }
            // The length is stored low byte first: the bytes 05 01 mean 0x0105, or 261.
            const std::size_t length = act_.code[act_.pos] | (act_.code[act_.pos + 1] << 8);
            payloadStart = act_.pos + 2;
            // An action whose length runs past the block ends the block.
            if (length > act_.code.size() - payloadStart) {
                act_.pos = act_.code.size();
                return;
            }
            body = act_.code.subspan(payloadStart, length);
            // Must move before the action runs, because jumps, function bodies and with or try
            // blocks are measured from the action's end.
            act_.pos = payloadStart + length;
        }
        // A false result comes with `returned` set, so the loops outside this one end as well.
        if (!step(code, ActionStream(body), payloadStart, body.size()))
            return;
    }
}

// Steps over whole actions without running them or charging the budget. Each counts as one
// whatever its length, and the actions in a function's body count too, since the body is not part
// of the DefineFunction payload. A last length may carry `pos` past the end, which the loops take
// as finished.
void Machine::skipActions(int count) {
    for (int i = 0; i < count && act_.pos < act_.code.size(); ++i) {
        const std::uint8_t code = act_.code[act_.pos++];
        if (action::hasPayload(code)) {
            if (act_.pos + 2 > act_.code.size()) {
                act_.pos = act_.code.size();
                return;
            }
            act_.pos += 2 + (act_.code[act_.pos] | (act_.code[act_.pos + 1] << 8));
        }
    }
}

// The offset counts from the end of the jump action: with `pos` at 40, an offset of -12 leads to
// 28. A target outside the code ends it, as does one exactly at its end. The target may lie
// outside the current with or try part, which then stops.
void Machine::doJump(std::int16_t offset) {
    const std::ptrdiff_t target = static_cast<std::ptrdiff_t>(act_.pos) + offset;
    if (target < 0 || target > static_cast<std::ptrdiff_t>(act_.code.size()))
        act_.pos = act_.code.size();
    else
        act_.pos = static_cast<std::size_t>(target);
}

// Runs one decoded action; `pos` already stands behind it. False comes from Return, or from a call
// or construction that took the code's clip off the stage. Timeline actions do nothing while there
// is no target clip.
bool Machine::step(std::uint8_t code, ActionStream payload, std::size_t payloadStart,
                   std::size_t payloadLength) {
    switch (code) {
    // Timeline control.
    case action::NextFrame:
        if (Clip* clip = targetClip())
            clip->gotoFrameByScript(clip->currentFrame() + 1, false, *vm_.runContext());
        break;
    case action::PreviousFrame:
        if (Clip* clip = targetClip())
            clip->gotoFrameByScript(clip->currentFrame() - 1, false, *vm_.runContext());
        break;
    case action::Play:
        if (Clip* clip = targetClip())
            clip->play();
        break;
    case action::Stop:
        if (Clip* clip = targetClip())
            clip->stop();
        break;
    case action::ToggleQuality:
    case action::StopSounds:
        // Quality is the host's choice here, and sound is not played.
        break;
    case action::GotoFrame:
        if (Clip* clip = targetClip())
            clip->gotoFrameByScript(payload.u16(), false, *vm_.runContext());
        break;
    case action::GotoLabel:
        if (Clip* clip = targetClip())
            if (const auto frame = clip->frameOfLabel(payload.string()))
                clip->gotoFrameByScript(*frame, false, *vm_.runContext());
        break;
    case action::GotoFrame2: {
        // Bit 0 asks to play after the move; bit 1 says that a 16-bit frame bias follows in the
        // payload.
        const std::uint8_t flags = payload.u8();
        const int bias = (flags & 2) ? payload.u16() : 0;
        gotoFrame2(pop(), (flags & 1) != 0, bias);
        break;
    }
    case action::SetTarget:
        setTarget(payload.string());
        break;
    case action::SetTarget2: {
        // A clip is targeted directly. Anything else is taken as a path, where an empty string
        // leads back to the code's own clip.
        const Value target = pop();
        if (Clip* clip = clipOf(target))
            retarget(clip->shared_from_this());
        else
            setTarget(vm_.toString(target));
        break;
    }
    case action::WaitForFrame: {
        // Read in a statement of its own: C++ does not fix the order in which arguments are
        // evaluated, and the frame comes before the skip count.
        const std::uint16_t frame = payload.u16();
        doWaitForFrame(frame, payload.u8());
        break;
    }
    case action::WaitForFrame2:
        // Every frame of a whole movie counts as loaded, whatever is asked.
        pop();
        break;
    case action::Call:
        doCallFrame();
        break;
    case action::GetURL: {
        const std::string url = payload.string();
        doGetUrl(url, payload.string());
        break;
    }
    case action::GetURL2: {
        // The target lies on top of the URL, so it has to be popped first, in a separate
        // statement.
        const std::string target = vm_.toString(pop());
        doGetUrl(vm_.toString(pop()), target);
        break;
    }

    // Stack and registers.
    case action::Push:
        doPush(payload);
        break;
    case action::Pop:
        pop();
        break;
    case action::PushDuplicate: {
        // Copied before the push, which may move the stack's storage. On an empty stack this
        // leaves two undefined values.
        Value v = top();
        push(std::move(v));
        break;
    }
    case action::StackSwap: {
        // `a` was on top; pushing it first puts it below `b`.
        Value a = pop();
        Value b = pop();
        push(std::move(a));
        push(std::move(b));
        break;
    }
    case action::StoreRegister: {
        const std::uint8_t reg = payload.u8();
        // The value stays on the stack. A register the activation does not have is ignored, such
        // as number 4 in frame actions.
        if (reg < act_.registers.size())
            act_.registers[reg] = top();
        break;
    }
    case action::ConstantPool:
        doConstantPool(payload);
        break;

    // Arithmetic of file version 4: numbers only.
    case action::Add: {
        // The right-hand operand is on top. It is popped in its own statement, here and in the
        // cases below, because C++ leaves open which side of an operator is evaluated first: 10
        // and 3 must subtract to 7, not -7.
        const double b = vm_.toNumber(pop());
        push(vm_.toNumber(pop()) + b);
        break;
    }
    case action::Subtract: {
        const double b = vm_.toNumber(pop());
        push(vm_.toNumber(pop()) - b);
        break;
    }
    case action::Multiply: {
        const double b = vm_.toNumber(pop());
        push(vm_.toNumber(pop()) * b);
        break;
    }
    case action::Divide: {
        const double b = vm_.toNumber(pop());
        const double a = vm_.toNumber(pop());
        // Below file version 5 a division by zero gives a text. Later versions get the
        // floating-point result: 1/0 is infinity and 0/0 is NaN.
        if (b == 0 && act_.swfVersion < 5)
            push("#ERROR#");
        else
            push(a / b);
        break;
    }
    case action::Equals: {
        const double b = vm_.toNumber(pop());
        push(boolean(vm_.toNumber(pop()) == b));
        break;
    }
    case action::Less: {
        const double b = vm_.toNumber(pop());
        push(boolean(vm_.toNumber(pop()) < b));
        break;
    }
    case action::And: {
        // Both operands are popped before they are combined. With the pops inside `&&`, a false
        // first operand would leave the second on the stack.
        const bool b = vm_.toBoolean(pop());
        const bool a = vm_.toBoolean(pop());
        push(boolean(a && b));
        break;
    }
    case action::Or: {
        const bool b = vm_.toBoolean(pop());
        const bool a = vm_.toBoolean(pop());
        push(boolean(a || b));
        break;
    }
    case action::Not:
        push(boolean(!vm_.toBoolean(pop())));
        break;

    // Strings.
    case action::StringEquals: {
        const std::string b = vm_.toString(pop());
        push(boolean(vm_.toString(pop()) == b));
        break;
    }
    case action::StringLess: {
        const std::string b = vm_.toString(pop());
        push(boolean(vm_.toString(pop()) < b));
        break;
    }
    case action::StringGreater: {
        const std::string b = vm_.toString(pop());
        push(boolean(vm_.toString(pop()) > b));
        break;
    }
    case action::StringLength:
    case action::MBStringLength:
        push(static_cast<double>(utf8Length(vm_.toString(pop()), act_.swfVersion)));
        break;
    case action::StringAdd: {
        const std::string b = vm_.toString(pop());
        std::string a = vm_.toString(pop());
        // Charged before the new string is built, so a loop that keeps doubling a string hits the
        // memory allowance before the allocation.
        vm_.chargeNewString(a.size() + b.size());
        push(a + b);
        break;
    }
    case action::StringExtract:
    case action::MBStringExtract: {
        const double count = vm_.toNumber(pop());
        const double index = vm_.toNumber(pop());
        const std::string s = vm_.toString(pop());
        push(substringOneBased(s, index, count, act_.swfVersion));
        break;
    }
    case action::CharToAscii:
    case action::MBCharToAscii:
        push(static_cast<double>(firstCharCode(vm_.toString(pop()), act_.swfVersion)));
        break;
    case action::AsciiToChar:
    case action::MBAsciiToChar:
        push(charFromCode(toUint32(vm_.toNumber(pop())), act_.swfVersion));
        break;
    case action::ToInteger: {
        const double n = vm_.toNumber(pop());
        // Rounds toward zero, so -2.7 gives -2. The result stays a double and is not wrapped to 32
        // bits.
        push(std::isnan(n) ? 0.0 : std::trunc(n));
        break;
    }
    case action::ToNumber:
        push(vm_.toNumber(pop()));
        break;
    case action::ToString:
        push(vm_.toString(pop()));
        break;

    // Arithmetic and comparison of file version 5 on.
    case action::Add2: {
        // Both operands become primitives first, and their types then decide: "2" and 3 join to
        // "23", while 2 and 3 add to 5.
        const Value b = vm_.toPrimitive(pop());
        const Value a = vm_.toPrimitive(pop());
        if (a.isString() || b.isString()) {
            std::string s = vm_.toString(a);
            const std::string t = vm_.toString(b);
            vm_.chargeNewString(s.size() + t.size());
            push(s + t);
        } else {
            push(vm_.toNumber(a) + vm_.toNumber(b));
        }
        break;
    }
    case action::Less2: {
        const Value b = pop();
        push(vm_.lessThan(pop(), b));
        break;
    }
    case action::Greater: {
        const Value b = pop();
        const Value a = pop();
        // a > b is asked as b < a, so lessThan serves both actions.
        push(vm_.lessThan(b, a));
        break;
    }
    case action::Equals2: {
        const Value b = pop();
        push(vm_.looseEquals(pop(), b));
        break;
    }
    case action::StrictEquals: {
        const Value b = pop();
        push(vm_.strictEquals(pop(), b));
        break;
    }
    case action::Modulo: {
        // fmod keeps the sign of the left operand, so -7 and 3 give -1; a divisor of 0 gives NaN.
        const double b = vm_.toNumber(pop());
        push(std::fmod(vm_.toNumber(pop()), b));
        break;
    }
    case action::Increment:
        push(vm_.toNumber(pop()) + 1);
        break;
    case action::Decrement:
        push(vm_.toNumber(pop()) - 1);
        break;
    case action::BitAnd: {
        const std::int32_t b = vm_.toInt32(pop());
        push(static_cast<double>(vm_.toInt32(pop()) & b));
        break;
    }
    case action::BitOr: {
        const std::int32_t b = vm_.toInt32(pop());
        push(static_cast<double>(vm_.toInt32(pop()) | b));
        break;
    }
    case action::BitXor: {
        const std::int32_t b = vm_.toInt32(pop());
        push(static_cast<double>(vm_.toInt32(pop()) ^ b));
        break;
    }
    case action::BitLShift: {
        // Five bits of the count matter, so shifting by 33 shifts by 1. The shift works on an
        // unsigned copy that is then read as signed: 1 shifted by 31 gives -2147483648.
        const std::uint32_t count = toUint32(vm_.toNumber(pop())) & 31;
        const std::uint32_t a = static_cast<std::uint32_t>(vm_.toInt32(pop()));
        push(static_cast<double>(static_cast<std::int32_t>(a << count)));
        break;
    }
    case action::BitRShift: {
        const std::uint32_t count = toUint32(vm_.toNumber(pop())) & 31;
        // Signed, so the sign bit is copied in from the left: -8 shifted by 1 gives -4.
        const std::int32_t a = vm_.toInt32(pop());
        push(static_cast<double>(a >> count));
        break;
    }
    case action::BitURShift: {
        const std::uint32_t count = toUint32(vm_.toNumber(pop())) & 31;
        // Unsigned, so zeros come in from the left: -8 shifted by 1 gives 2147483644.
        const std::uint32_t a = toUint32(vm_.toNumber(pop()));
        push(static_cast<double>(a >> count));
        break;
    }
    case action::TypeOf:
        push(vm_.typeOf(pop()));
        break;
    case action::InstanceOf: {
        const Value constructor = pop();
        const Value object = pop();
        push(vm_.instanceOf(object, constructor.object()));
        break;
    }
    case action::CastOp: {
        // The object is on top and the constructor below, the reverse of InstanceOf. A failed cast
        // gives null, not undefined.
        const Value object = pop();
        const Value constructor = pop();
        push(vm_.instanceOf(object, constructor.object()) ? object : Value::null());
        break;
    }
    case action::ImplementsOp: {
        Object* constructor = pop().object();
        // Popped before the constructor is tested, so the interfaces leave the stack even when
        // there is nothing to attach them to.
        std::vector<Value> interfaces = popArgs();
        if (constructor)
            if (Object* prototype = constructor->get("prototype").object())
                prototype->define("__interfaces__", vm_.newArray(std::move(interfaces)),
                                  flag::kDontEnum);
        break;
    }
    case action::Extends: {
        Object* superclass = pop().object();
        Object* subclass = pop().object();
        if (!superclass || !subclass)
            break;
        // The subclass gets a new prototype that inherits from the superclass's. Methods added to
        // it later do not land on the superclass, and the superclass constructor is not run.
        Object* prototype = vm_.heap().make<Object>(vm_, superclass->get("prototype").object());
        prototype->define("__constructor__", superclass, flag::kDontEnum);
        if (act_.swfVersion < 7)
            prototype->define("constructor", superclass, flag::kDontEnum);
        subclass->set("prototype", prototype);
        break;
    }

    // Variables.
    case action::GetVariable: {
        const std::string name = vm_.toString(pop());
        push(getVariable(name));
        break;
    }
    case action::SetVariable: {
        const Value value = pop();
        setVariable(vm_.toString(pop()), value);
        break;
    }
    case action::DefineLocal: {
        const Value value = pop();
        defineLocal(vm_.toString(pop()), value, false);
        break;
    }
    case action::DefineLocal2:
        defineLocal(vm_.toString(pop()), Value(), true);
        break;
    case action::Delete: {
        const std::string name = vm_.toString(pop());
        Object* object = vm_.toObject(pop());
        push(object ? object->remove(name) : false);
        break;
    }
    case action::Delete2:
        push(deleteVariable(vm_.toString(pop())));
        break;
    case action::TargetPath: {
        const Value v = pop();
        if (Clip* clip = clipOf(v))
            push(dotPath(*clip));
        else
            push(Value());
        break;
    }

    // Objects and members.
    case action::GetMember: {
        const Value name = pop();
        const Value object = pop();
        Object* o = vm_.toObject(object);
        push(o ? o->get(vm_.toString(name)) : Value());
        break;
    }
    case action::SetMember: {
        const Value value = pop();
        const Value name = pop();
        // Takes object() where GetMember uses toObject(): a write to a value that is no object is
        // dropped.
        if (Object* o = pop().object())
            o->set(vm_.toString(name), value);
        break;
    }
    case action::InitObject: {
        Object* object = vm_.newObject();
        const double count = vm_.toNumber(pop());
        // Counting in a double makes a NaN or negative count run no rounds, and the stack test
        // ends a count larger than what was pushed. Pairs are popped value first. When a name
        // occurs twice, the pair pushed first is set last and so stays.
        for (double i = 0; i < count && vm_.stack().size() > act_.stackBase; ++i) {
            const Value value = pop();
            object->set(vm_.toString(pop()), value);
        }
        push(object);
        break;
    }
    case action::InitArray: {
        std::vector<Value> elements = popArgs();
        push(vm_.newArray(std::move(elements)));
        break;
    }
    case action::NewObject: {
        const std::string name = vm_.toString(pop());
        newObject(name, popArgs());
        // The constructor may have removed the clip this code belongs to; the rest of the code
        // must not run then.
        return !haltIfBaseRemoved();
    }
    case action::NewMethod: {
        const Value name = pop();
        const Value object = pop();
        // False means there was no object, so no script ran and there is no removal to check for.
        // Undefined has been pushed as the result.
        if (newMethod(object, name, popArgs()))
            return !haltIfBaseRemoved();
        break;
    }
    case action::CallFunction: {
        const std::string name = vm_.toString(pop());
        callFunction(name, popArgs());
        return !haltIfBaseRemoved();
    }
    case action::CallMethod: {
        const Value name = pop();
        const Value object = pop();
        if (callMethod(object, name, popArgs()))
            return !haltIfBaseRemoved();
        break;
    }
    case action::Return:
        act_.returnValue = pop();
        act_.returned = true;
        return false;
    case action::Enumerate: {
        const std::string name = vm_.toString(pop());
        const Value v = getVariable(name);
        doEnumerate(v.object());
        break;
    }
    case action::Enumerate2:
        doEnumerate(vm_.toObject(pop()));
        break;
    case action::DefineFunction:
        doDefineFunction(payload, payloadStart, false);
        break;
    case action::DefineFunction2:
        doDefineFunction(payload, payloadStart, true);
        break;

    // Control flow.
    case action::Jump:
        doJump(payload.s16());
        break;
    case action::If: {
        const std::int16_t offset = payload.s16();
        if (vm_.toBoolean(pop()))
            doJump(offset);
        break;
    }
    case action::With:
        doWith(payload);
        break;
    case action::Try:
        doTry(payload);
        break;
    case action::Throw:
        // Travels as a C++ exception through nested execute calls and native frames until a doTry
        // takes it. The guards on the way put depth and stack back.
        throw ScriptThrow{pop()};
    case action::StrictMode:
        break;

    // Properties by index, sprites, dragging.
    case action::GetProperty: {
        const int index = vm_.toInt32(pop());
        push(getProperty(pop(), index));
        break;
    }
    case action::SetProperty: {
        const Value value = pop();
        const int index = vm_.toInt32(pop());
        setProperty(pop(), index, value);
        break;
    }
    case action::CloneSprite: {
        const Value depth = pop();
        const Value name = pop();
        const Value source = pop();
        if (Object* object = resolvePath(vm_.toString(source), targetObject())) {
            // Depths in this action lie 16384 above the ones duplicateMovieClip takes: 16385
            // becomes 1.
            const Value args[] = {name, Value(vm_.toNumber(depth) - 16384)};
            vm_.callMethod(object, "duplicateMovieClip", args);
        }
        break;
    }
    case action::RemoveSprite: {
        const Value target = pop();
        Object* object =
            target.isObject() ? target.object() : resolvePath(vm_.toString(target), targetObject());
        // Fields and buttons have no removeMovieClip of their own but go
        // all the same.
        if (object && !removeTextFieldByScript(vm_, object) && !removeButtonByScript(vm_, object))
            vm_.callMethod(object, "removeMovieClip", {});
        break;
    }
    case action::StartDrag: {
        // The operands come off as target, lock flag and bounds flag. The four bounds follow only
        // when that flag is set, so popping them regardless would eat values of other code.
        const Value target = pop();
        std::vector<Value> args{vm_.toBoolean(pop())};
        if (vm_.toBoolean(pop())) {
            // Declarators in one declaration are evaluated left to right, which gives the pops
            // their order.
            const Value y2 = pop(), x2 = pop(), y1 = pop(), x1 = pop();
            args.insert(args.end(), {x1, y1, x2, y2});
        }
        if (Object* object = resolvePath(vm_.toString(target), targetObject()))
            vm_.callMethod(object, "startDrag", args);
        break;
    }
    case action::EndDrag:
        if (Object* object = targetObject())
            vm_.callMethod(object, "stopDrag", {});
        break;

    // The player.
    case action::Trace: {
        const Value v = pop();
        vm_.trace(v.isUndefined() ? std::string("undefined") : vm_.toString(v));
        break;
    }
    case action::GetTime:
        push(std::floor(vm_.timer()));
        break;
    case action::RandomNumber: {
        const double max = vm_.toNumber(pop());
        // The result runs from 0 to limit - 1, so 10 gives 0 to 9. A limit that is zero, negative
        // or not finite gives 0 without using the distribution, which needs an upper bound no
        // lower than its lower one.
        const std::int32_t limit = std::isfinite(max) ? avm1::toInt32(max) : 0;
        if (limit <= 0) {
            push(0.0);
        } else {
            std::uniform_int_distribution<std::int32_t> pick(0, limit - 1);
            push(static_cast<double>(pick(vm_.random())));
        }
        break;
    }
    case action::FSCommand2: {
        // The command is not carried out, but its arguments still have to leave the stack.
        const std::vector<Value> args = popArgs();
        (void)args;
        break;
    }
    default:
        // Unknown actions are skipped by their length, as the player does.
        break;
    }
    (void)payloadLength;
    return true;
}

// One action can push many values, each a type byte followed by data of that type's size. They go
// on in file order, so the last one ends on top.
void Machine::doPush(ActionStream payload) {
    while (!payload.atEnd()) {
        const std::uint8_t type = payload.u8();
        switch (type) {
        case action::String:
            push(payload.string());
            break;
        case action::Float:
            push(static_cast<double>(payload.f32()));
            break;
        case action::Null:
            push(Value::null());
            break;
        case action::Undefined:
            push(Value());
            break;
        case action::Register: {
            const std::uint8_t reg = payload.u8();
            // A register the activation does not have gives undefined, so the values pushed after
            // it keep their places.
            push(reg < act_.registers.size() ? act_.registers[reg] : Value());
            break;
        }
        case action::Boolean:
            push(payload.u8() != 0);
            break;
        case action::Double:
            push(payload.f64());
            break;
        case action::Integer:
            // Read as unsigned and then cast, so the bytes FF FF FF FF give -1. Script numbers are
            // doubles.
            push(static_cast<double>(static_cast<std::int32_t>(payload.u32())));
            break;
        case action::Constant8:
        case action::Constant16: {
            // The two types differ in the width of the index alone. Without a pool, or with an
            // index past its end, undefined is pushed in place of the string.
            const std::size_t index = type == action::Constant8 ? payload.u8() : payload.u16();
            if (act_.constants && index < act_.constants->size())
                push((*act_.constants)[index]);
            else
                push(Value());
            break;
        }
        default:
            // A type of unknown size: nothing after it can be read.
            return;
        }
    }
}

// Builds a new pool rather than changing the current one, because functions already defined share
// the old pool and index into it. A count larger than the payload holds stops at the payload's
// end.
void Machine::doConstantPool(ActionStream payload) {
    auto pool = std::make_shared<std::vector<std::string>>();
    const std::uint16_t count = payload.u16();
    pool->reserve(count);
    for (std::uint16_t i = 0; i < count && !payload.atEnd(); ++i)
        pool->push_back(payload.string());
    act_.constants = std::move(pool);
}

// Turns the bytes behind the action into a ScriptFunction without running them. The function
// captures the current scope, constant pool, file version and clip. Payload fields must be read in
// file order: name, parameter count, register count and flags for the second form, parameters,
// then body size.
void Machine::doDefineFunction(ActionStream payload, std::size_t payloadStart, bool v2) {
    FunctionCode code;
    code.isFunction2 = v2;
    code.name = payload.string();
    const std::uint16_t paramCount = payload.u16();
    if (v2) {
        code.registerCount = payload.u8();
        code.flags = payload.u16();
    }
    for (std::uint16_t i = 0; i < paramCount && !payload.atEnd(); ++i) {
        Parameter param;
        if (v2)
            param.reg = payload.u8();
        param.name = payload.string();
        code.params.push_back(std::move(param));
    }
    const std::size_t bodySize = payload.u16();
    // The body follows the action; it may not reach past the block.
    const std::size_t bodyStart = payloadStart + payload.position();
    // `pos` stands at the first byte of the body. A size that runs past the code is cut at its
    // end.
    const std::size_t bodyEnd = std::min(act_.pos + bodySize, act_.code.size());
    (void)bodyStart;
    code.body = act_.code.subspan(act_.pos, bodyEnd - act_.pos);
    // The body is a view into this code's bytes; sharing the owner keeps them in memory for as
    // long as the function lives.
    code.owner = act_.owner;
    code.constants = act_.constants;
    code.swfVersion = act_.swfVersion;
    // Steps over the body, which would otherwise run at once as part of the surrounding code.
    act_.pos = bodyEnd;

    // The clip is held weakly, so a function does not keep a removed clip alive. callFunction
    // falls back to the root when it is gone.
    auto* function = vm_.heap().make<ScriptFunction>(
        vm_, vm_.protos().function, std::move(code), act_.scope,
        act_.base ? act_.base->weak_from_this() : std::weak_ptr<Clip>());
    Object* prototype = vm_.newObject();
    prototype->define("constructor", Value(function), flag::kDontEnum);
    function->define("prototype", Value(prototype), flag::kDontEnum);
    // Read back from the function, because `code` was moved into it. A function without a name is
    // left on the stack; a named one becomes a variable and pushes nothing.
    const std::string& name = function->code().name;
    if (name.empty())
        push(Value(function));
    else
        defineLocal(name, Value(function), false);
}

void Machine::doWith(ActionStream payload) {
    const std::size_t size = payload.u16();
    const Value target = pop();
    const std::size_t begin = act_.pos;
    const std::size_t end = std::min(begin + size, act_.code.size());
    const BlockGuard guard(vm_, act_.blockDepth);
    Object* object = vm_.toObject(target);
    Scope* saved = act_.scope;
    // With no object the body still runs, in the unchanged scope chain.
    if (object)
        act_.scope = vm_.heap().make<Scope>(ScopeKind::With, object, act_.scope);
    try {
        // `pos` is left as the body leaves it, so a jump out of the block goes on at its target.
        execute(begin, end);
    } catch (...) {
        // Without this, a catch part outside the block would look names up on the with object
        // first.
        act_.scope = saved;
        throw;
    }
    act_.scope = saved;
}

// Runs the try, catch and finally parts, which lie one after another behind the action. With `pos`
// at 100 and sizes 20, 10 and 5 they cover 100 to 120, 120 to 130 and 130 to 135, each end
// exclusive and cut at the code's end. What happened in the parts is kept in `thrown`, `resume`
// and `returned` until finally has run, and only then acted on.
void Machine::doTry(ActionStream payload) {
    const std::uint8_t flags = payload.u8();
    const bool hasCatch = flags & 1;
    const bool hasFinally = flags & 2;
    const bool catchInRegister = flags & 4;
    const std::size_t trySize = payload.u16();
    const std::size_t catchSize = payload.u16();
    const std::size_t finallySize = payload.u16();
    std::string catchName;
    std::uint8_t catchRegister = 0;
    if (catchInRegister)
        catchRegister = payload.u8();
    else
        catchName = payload.string();

    const std::size_t size = act_.code.size();
    const std::size_t tryBegin = act_.pos;
    const std::size_t tryEnd = std::min(tryBegin + trySize, size);
    const std::size_t catchEnd = std::min(tryEnd + catchSize, size);
    const std::size_t finallyEnd = std::min(catchEnd + finallySize, size);
    const BlockGuard guard(vm_, act_.blockDepth);
    // When an error is caught the stack goes back to this height: operands of the interrupted
    // expression are dropped, and those from before the try stay.
    const std::size_t stackSize = vm_.stack().size();

    std::optional<Value> thrown;
    std::size_t resume = finallyEnd;
    // Runs one part and records how it ended. Stopping anywhere but at the part's end, without a
    // return, means a jump left it, and `resume` keeps the target until finally has run. An End
    // action counts as such a jump, to the end of the code.
    auto runPart = [&](std::size_t begin, std::size_t end) {
        act_.pos = begin;
        try {
            execute(begin, end);
            if (!act_.returned && act_.pos != end)
                resume = act_.pos; // left by a jump
        } catch (ScriptThrow& error) {
            if (vm_.stack().size() > stackSize)
                vm_.stack().resize(stackSize);
            thrown = std::move(error.value);
        }
    };
    runPart(tryBegin, tryEnd);
    if (thrown && hasCatch) {
        const Value error = *thrown;
        // Cleared before the catch part runs, so that `thrown` afterwards holds an error from that
        // part or nothing.
        thrown.reset();
        if (catchInRegister) {
            if (catchRegister < act_.registers.size())
                act_.registers[catchRegister] = error;
        } else {
            // The name goes into the nearest function or timeline scope, not one of its own, so it
            // is still there after the catch part.
            defineLocal(catchName, error, false);
        }
        runPart(tryEnd, catchEnd);
    }
    if (hasFinally) {
        // execute does nothing while `returned` is set, so a return from try or catch is put aside
        // to let finally run, then restored.
        const bool returned = act_.returned;
        const Value returnValue = act_.returnValue;
        act_.returned = false;
        const std::size_t resumeBefore = resume;
        runPart(catchEnd, finallyEnd);
        if (!act_.returned) {
            act_.returned = returned;
            act_.returnValue = returnValue;
            // A finally part that reached its end leaves an earlier jump in force; one that jumped
            // out itself decides where to go on.
            if (act_.pos == finallyEnd)
                resume = resumeBefore;
        } else {
            thrown.reset(); // a return in finally swallows the error
        }
    }
    // Either no catch part took the error, or catch or finally threw one. It goes on to the next
    // try outside, now that finally has run.
    if (thrown)
        throw ScriptThrow{*thrown};
    if (!act_.returned)
        act_.pos = resume;
}

void Machine::doWaitForFrame(int frame, std::uint8_t skip) {
    // A movie is whole before it plays: only frames it does not have are
    // never loaded.
    Clip* clip = targetClip();
    // Frames count from 0 here: in a clip of ten frames, 9 is loaded and 10 skips the given number
    // of actions. Without a target clip the actions are skipped too.
    if (!clip || frame < 0 || frame >= clip->totalFrames())
        skipActions(skip);
}

// Runs the actions of another frame at once, without moving the playhead. The operand is a number
// or a label, with an optional path before the last colon: "/menu:5" runs the frame with index 4
// of `menu`. A path that leads to no clip, or a frame out of range, does nothing.
void Machine::doCallFrame() {
    const Value frame = pop();
    // With no valid target, Call works on the movie's root.
    Clip* clip = targetClip();
    if (!clip && act_.base)
        clip = act_.base->root();
    std::string text = vm_.toString(frame);
    // "path:frame" names another timeline.
    if (const auto colon = text.rfind(':'); colon != std::string::npos) {
        Object* object = resolvePath(text.substr(0, colon), targetObject());
        clip = clipOf(Value(object));
        text = text.substr(colon + 1);
    }
    if (!clip)
        return;
    std::optional<int> index;
    // The number is tried first, so a label made of digits is not looked up: "12" means index 11.
    const double number = stringToNumber(text, act_.swfVersion);
    if (std::isfinite(number))
        index = frameNumberToIndex(number, 0);
    else
        index = clip->frameOfLabel(text);
    if (!index || *index < 0 || *index >= clip->totalFrames())
        return;
    // Each block gets its own activation on the called clip but shares the stack. The blocks count
    // as nested calls, so frames that call each other in a circle stop at the depth limit.
    for (const auto& block : clip->frameActionBlocks(*index))
        Interpreter::runBlock(vm_, block, *clip, act_.owner);
}

// Undefined goes on first as the end mark, because the script's loop pops names until it meets it.
// It is pushed even without an object, or that loop would eat other values. The last key is popped
// first.
void Machine::doEnumerate(Object* object) {
    push(Value());
    if (!object)
        return;
    for (std::string& key : object->enumerableKeys())
        push(std::move(key));
}

void Machine::doGetUrl(const std::string& url, const std::string& target) {
    vm_.openUrl(url, target, targetClip());
}

Object* Machine::targetObject() {
    Clip* clip = targetClip();
    return clip ? vm_.clipObject(*clip) : nullptr;
}

// Finds names that are no stored variables. `found` is separate from the result because a known
// name may have no object: `this` in a call without one gives null with `found` true, and the
// search ends there.
Object* Machine::lookupSpecial(std::string_view name, bool& found) {
    found = true;
    if (vm_.namesEqual(name, "this"))
        return act_.thisObject;
    if (vm_.namesEqual(name, "_global") && act_.swfVersion >= 6)
        return vm_.global();
    if (vm_.namesEqual(name, "_root") || vm_.namesEqual(name, "_level0"))
        return vm_.root() ? vm_.clipObject(*vm_.root()) : nullptr;
    // Starts one prototype above the home object; starting at the home object itself, a method
    // calling super would find itself again. Without a `this` or a home object the name is not
    // special.
    if (vm_.namesEqual(name, "super") && act_.homeObject && act_.thisObject) {
        return vm_.heap().make<SuperObject>(vm_, act_.thisObject, act_.homeObject->proto());
    }
    found = false;
    return nullptr;
}

// Walks from the innermost scope outwards, and the first object that has the name wins, even if
// its value is undefined. Special names come last, so a variable can hide them. foundInWith_
// changes with each lookup; use it before making another.
Value Machine::lookupScopes(std::string_view name, Object** foundIn) {
    foundInWith_ = false;
    for (Scope* scope = act_.scope; scope; scope = scope->parent()) {
        Object* object = scope->object();
        if (object && object->has(name)) {
            foundInWith_ = scope->kind() == ScopeKind::With;
            if (foundIn)
                *foundIn = object;
            return object->get(name);
        }
    }
    bool special = false;
    Object* object = lookupSpecial(name, special);
    if (special)
        return object ? Value(object) : Value();
    return {};
}

// Follows a path from `start`, or from the root when it begins with a slash, and gives null once a
// step yields no object. "/a/b" takes `a` of the root and then `b` of that. An empty path is
// `start` itself.
Object* Machine::resolvePath(std::string_view path, Object* start) {
    if (path.empty())
        return start;
    // Every step of a long path is a lookup of its own.
    vm_.spendActions(path.size() / 32);
    Object* current = start;
    std::size_t pos = 0;
    if (path.front() == '/') {
        current = vm_.root() ? vm_.clipObject(*vm_.root()) : nullptr;
        pos = 1;
    }
    // Only the first name of a relative path may be a special name or a variable; later names, and
    // those after a leading slash, are members of the object before them.
    bool first = pos == 0;
    while (pos < path.size() && current) {
        // All three characters separate steps alike. For ".." this finds the first dot itself, so
        // that case is handled before `next` is used.
        std::size_t next = path.find_first_of("/.:", pos);
        // ".." is the parent in slash paths.
        if (path.compare(pos, 2, "..") == 0 && (pos + 2 == path.size() || path[pos + 2] == '/')) {
            // A plain object, or a clip without a parent, gives null here and ends the walk. In
            // "../c" the position then moves from 0 to 3, past the slash.
            Clip* clip = clipOf(Value(current));
            current = clip && clip->parent() ? vm_.clipObject(*clip->parent()) : nullptr;
            pos += 2;
            if (pos < path.size())
                ++pos;
            first = false;
            continue;
        }
        if (next == std::string_view::npos)
            next = path.size();
        const std::string_view segment = path.substr(pos, next - pos);
        pos = next < path.size() ? next + 1 : next;
        if (segment.empty()) {
            if (pos < path.size())
                return nullptr; // "a//b" names nothing; only a trailing slash is allowed
            continue;
        }
        if (first) {
            bool special = false;
            // Special names are tried before members here, the reverse of lookupScopes, so a
            // member called `_root` cannot take over a path.
            Object* object = lookupSpecial(segment, special);
            if (special) {
                current = object;
                first = false;
                continue;
            }
            // Asked of the start object alone. The general case below would fall back to the
            // scopes and could return the parent of another clip.
            if (vm_.namesEqual(segment, "_parent")) {
                current = current->get("_parent").object();
            } else {
                Value v = current->get(segment);
                // Lets a path begin at a variable: in "obj.x", `obj` may be a local of the
                // function and no member of the target clip.
                if (!v.isObject())
                    v = lookupScopes(segment);
                current = v.object();
            }
            first = false;
            continue;
        }
        current = current->get(segment).object();
    }
    return current;
}

// Splits at the last colon or dot: "/a/b:x" reads `x` of clip `b`, and "a.b.c" reads `c` of `a.b`.
// A name with slashes alone, such as "/a/b", gives the object at that path. Any other name is
// looked up through the scopes.
Value Machine::getVariable(std::string_view name) {
    const std::size_t split = name.find_last_of(":.");
    if (split != std::string_view::npos && !vm_.namesEqual(name, "..")) {
        Object* object = resolvePath(name.substr(0, split), targetObject());
        return object ? object->get(name.substr(split + 1)) : Value();
    }
    if (name.find('/') != std::string_view::npos) {
        Object* object = resolvePath(name, targetObject());
        return object ? Value(object) : Value();
    }
    return lookupScopes(name);
}

// Assigns to the innermost scope that has the name, or else to the nearest timeline. An undeclared
// variable in a function therefore lands on the timeline and not among the locals. A path that
// leads nowhere drops the write.
void Machine::setVariable(std::string_view name, const Value& value) {
    const std::size_t split = name.find_last_of(":.");
    if (split != std::string_view::npos) {
        if (Object* object = resolvePath(name.substr(0, split), targetObject()))
            object->set(name.substr(split + 1), value);
        return;
    }
    for (Scope* scope = act_.scope; scope; scope = scope->parent()) {
        Object* object = scope->object();
        if (!object)
            continue;
        // A timeline takes the name whether it has it or not, so the walk does not go beyond one
        // that has an object.
        if (scope->kind() == ScopeKind::Target || object->has(name)) {
            object->set(name, value);
            return;
        }
        if (scope->kind() == ScopeKind::Global) {
            // A chain without a timeline: the variable lands on the target.
            if (Object* target = targetObject())
                target->set(name, value);
            return;
        }
    }
}

// Declares the variable in the nearest function or timeline scope and passes over with scopes: a
// `var x` inside `with (o)` does not land on `o`. With `onlyIfAbsent`, a declaration without a
// value leaves an existing one alone.
void Machine::defineLocal(std::string_view name, const Value& value, bool onlyIfAbsent) {
    for (Scope* scope = act_.scope; scope; scope = scope->parent()) {
        if (scope->kind() != ScopeKind::Local && scope->kind() != ScopeKind::Target)
            continue;
        Object* object = scope->object();
        if (!object)
            return;
        if (onlyIfAbsent && object->hasOwn(name))
            return;
        if (scope->kind() == ScopeKind::Local)
            object->define(name, value);
        else
            object->set(name, value);
        return;
    }
}

// Removes the name from the innermost object that holds it itself. Inherited names are passed
// over, since removing them there would have nothing to remove.
bool Machine::deleteVariable(std::string_view name) {
    for (Scope* scope = act_.scope; scope; scope = scope->parent())
        if (Object* object = scope->object(); object && object->hasOwn(name))
            return object->remove(name);
    return false;
}

// Calls a function by name or path and pushes its result. `foundIn` is set for a plain name found
// in a scope; for a path it stays null, so `this` is then the target clip.
void Machine::callFunction(const std::string& name, std::vector<Value> args) {
    Object* foundIn = nullptr;
    const Value function = [&] {
        if (name.find_first_of(":./") != std::string::npos)
            return getVariable(name);
        return lookupScopes(name, &foundIn);
    }();
    // dynamic_cast gives null for a null pointer, so a name that holds no object falls through to
    // the ordinary call.
    if (auto* super = dynamic_cast<SuperObject*>(function.object())) {
        push(super->construct(args));
        return;
    }
    // A function found on a with block's object runs as its method; any
    // other runs with the timeline as `this`.
    Object* self = foundIn && foundInWith_ ? foundIn : targetObject();
    push(vm_.call(function, self, args));
}

// An undefined or empty name means that the value itself is the function. Otherwise the method is
// looked up on the object, which becomes `this`.
bool Machine::callMethod(const Value& objectValue, const Value& nameValue,
                         std::vector<Value> args) {
    const std::string name = nameValue.isUndefined() ? std::string() : vm_.toString(nameValue);
    if (auto* super = dynamic_cast<SuperObject*>(objectValue.object())) {
        push(name.empty() ? super->construct(args) : super->callMethod(name, args));
        return true;
    }
    if (name.empty()) {
        // The object itself is the function; `this` is undefined.
        push(vm_.call(objectValue, nullptr, args));
        return true;
    }
    Object* object = vm_.toObject(objectValue);
    if (!object) {
        push(Value());
        return false;
    }
    Object* holder = nullptr;
    // The holder is where the method was found on the prototype chain, and it becomes the home
    // object for super. Take C extending B extending A: a method of B, called on a C, must look
    // for super in A. Starting from the instance's own prototype it would find B's method again
    // and recurse.
    const Value method = object->getWithHolder(name, holder);
    if (auto* script = dynamic_cast<ScriptFunction*>(method.object())) {
        push(script->callWithSuper(object, args, holder ? holder : object->proto()));
        return true;
    }
    push(vm_.call(method, object, args));
    return true;
}

bool Machine::haltIfBaseRemoved() {
    // Unload handlers run on clips already gone; only a removal while the
    // code runs ends it.
    if (baseGoneAtStart_ || !act_.base || !act_.base->removed())
        return false;
    // Ends the code as a Return would, with undefined as the result. A try block around it still
    // runs its finally part.
    act_.returned = true;
    act_.returnValue = Value();
    return true;
}

void Machine::newObject(const std::string& name, std::vector<Value> args) {
    // The name may be a path, so "a.b.Type" finds a constructor held in nested objects.
    const Value constructor = getVariable(name);
    push(vm_.construct(constructor, args));
}

// An undefined or empty name constructs from the value itself instead of from one of its members.
// A result is pushed either way; the return value tells step whether there was an object.
bool Machine::newMethod(const Value& objectValue, const Value& nameValue, std::vector<Value> args) {
    const std::string name = nameValue.isUndefined() ? std::string() : vm_.toString(nameValue);
    if (name.empty()) {
        push(vm_.construct(objectValue, args));
        return true;
    }
    Object* object = vm_.toObject(objectValue);
    push(object ? vm_.construct(object->get(name), args) : Value());
    return object != nullptr;
}

// Paths start at the code's own clip and not at the current target, so setting the target to "a"
// twice names the same clip both times. An empty path goes back to the code's clip.
void Machine::setTarget(std::string_view path) {
    if (path.empty()) {
        retarget(act_.base);
        return;
    }
    Object* object = resolvePath(path, act_.base ? vm_.clipObject(*act_.base) : nullptr);
    Clip* clip = clipOf(Value(object));
    // A missing target leaves timeline actions without a clip to act on.
    retarget(clip ? clip->shared_from_this() : nullptr);
}

void Machine::retarget(std::shared_ptr<Clip> clip) {
    act_.target = std::move(clip);
    // Variables follow the target, as in the player; a target that names
    // nothing, or a clip gone from the stage, leaves them on the root.
    Object* object = act_.target && !act_.target->removed() ? targetObject() : nullptr;
    if (!object && vm_.root())
        object = vm_.clipObject(*vm_.root());
    // A timeline scope on top is replaced, so repeated target changes do not pile up: target a
    // over global becomes target b over global. The new scope is a separate cell, because
    // functions defined earlier may still hold the old one.
    Scope* scope = act_.scope;
    if (scope && scope->kind() == ScopeKind::Target)
        scope = scope->parent();
    if (object)
        act_.scope = vm_.heap().make<Scope>(ScopeKind::Target, object, scope);
}

// Takes a frame as a number, a label, or a path and either of them after the last colon. Nothing
// moves when the path leads to no clip, the label is unknown or the number is not finite.
void Machine::gotoFrame2(const Value& frame, bool play, int bias) {
    Clip* clip = targetClip();
    std::optional<int> index;
    if (frame.isNumber() || frame.isBoolean() || frame.isNullish()) {
        const double number = vm_.toNumber(frame);
        if (std::isfinite(number))
            index = frameNumberToIndex(number, bias);
    } else {
        std::string text = vm_.toString(frame);
        if (const auto colon = text.rfind(':'); colon != std::string::npos) {
            clip = clipOf(Value(resolvePath(text.substr(0, colon), targetObject())));
            text = text.substr(colon + 1);
        }
        const double number = stringToNumber(text, act_.swfVersion);
        // A number counts from 1 and loses one on the way, while a label already gives an index.
        // With a bias of 2, "5" leads to index 6, and so does a label on index 4.
        if (std::isfinite(number))
            index = frameNumberToIndex(number, bias);
        else if (clip)
            if (const auto labelled = clip->frameOfLabel(text))
                index = *labelled + bias;
    }
    if (!clip || !index)
        return;
    clip->gotoFrameByScript(*index, play, *vm_.runContext());
}

// The target is an object or a path from the current target, and an empty path means the current
// target itself. An index outside the table, or a path that leads nowhere, gives undefined.
Value Machine::getProperty(const Value& target, int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kPropertyNames)))
        return {};
    Object* object =
        target.isObject() ? target.object() : resolvePath(vm_.toString(target), targetObject());
    return object ? object->get(kPropertyNames[index]) : Value();
}

// Mirrors getProperty: the index is checked before it reaches the table, and a write without a
// valid index or object is dropped.
void Machine::setProperty(const Value& target, int index, const Value& value) {
    if (index < 0 || index >= static_cast<int>(std::size(kPropertyNames)))
        return;
    Object* object =
        target.isObject() ? target.object() : resolvePath(vm_.toString(target), targetObject());
    if (object)
        object->set(kPropertyNames[index], value);
}

// The outermost scope of a chain, hence without a parent. Each call makes a new cell around the
// same global object.
Scope* globalScope(Vm& vm) {
    return vm.heap().make<Scope>(ScopeKind::Global, vm.global(), nullptr);
}

} // namespace

// Runs one block of frame actions with `clip` as `this`, base and first target. It starts without
// a constant pool and works on the shared stack from index 0. A value given to Return is
// discarded.
void Interpreter::runBlock(Vm& vm, std::span<const std::uint8_t> code, Clip& clip,
                           const std::shared_ptr<const void>& owner) {
    CallGuard guard(vm, false);
    Activation act(vm);
    act.code = code;
    act.owner = owner;
    act.swfVersion = vm.swfVersion();
    // The shared pointer keeps the clip in memory while its code runs, so haltIfBaseRemoved can
    // still ask it after a script has removed it.
    act.base = clip.shared_from_this();
    act.target = act.base;
    Object* object = vm.clipObject(clip);
    act.thisObject = object;
    act.scope = vm.heap().make<Scope>(ScopeKind::Target, object, globalScope(vm));
    act.registers.resize(kDefaultRegisters);
    act.stackBase = 0;
    Machine(act).execute(0, code.size());
}

// Runs a script function: picks its timeline, builds the scope chain and `arguments`, fills the
// registers, then executes the body. `thisObject` and `homeObject` may be null, and super is
// undefined then. A body that ends without Return gives undefined.
Value Interpreter::callFunction(Vm& vm, ScriptFunction& function, Object* thisObject,
                                std::span<const Value> args, Object* homeObject) {
    CallGuard guard(vm, true);
    const FunctionCode& code = function.code();
    Activation act(vm);
    act.code = code.body;
    act.owner = code.owner;
    act.constants = code.constants;
    act.swfVersion = code.swfVersion;
    act.callee = &function;
    act.thisObject = thisObject;
    act.homeObject = homeObject;
    // Null once the clip is destroyed. The root then takes its place, unless an older file's
    // function is called on a clip.
    act.base = function.baseClip().lock();
    // Before version 6 functions have no closure: they run on the timeline
    // of the clip they are called on, or else where they were defined.
    const bool closure = code.swfVersion >= 6;
    if (Clip* clip = clipOf(Value(thisObject)); clip && !closure)
        act.base = clip->shared_from_this();
    if (!act.base && vm.root())
        act.base = vm.root()->shared_from_this();
    act.target = act.base;
    // What lies below belongs to the caller.
    act.stackBase = vm.stack().size();

    // Made without a prototype, so the scope walk matches only names defined for this call and no
    // inherited ones.
    Object* locals = vm.heap().make<Object>(vm, nullptr);
    Scope* parent = closure ? function.scope() : nullptr;
    if (!parent)
        parent = act.base ? vm.heap().make<Scope>(ScopeKind::Target, vm.clipObject(*act.base),
                                                  globalScope(vm))
                          : globalScope(vm);
    act.scope = vm.heap().make<Scope>(ScopeKind::Local, locals, parent);

    Object* arguments = vm.newArray(std::vector<Value>(args.begin(), args.end()));
    arguments->define("callee", Value(&function), flag::kDontEnum);
    // Must be read before the CalleeScope below makes this function the current one, or a function
    // would appear as its own caller.
    arguments->define("caller", vm.currentCallee() ? Value(vm.currentCallee()) : Value::null(),
                      flag::kDontEnum);

    if (code.isFunction2) {
        act.registers.resize(std::max<std::size_t>(code.registerCount, 1));
        // Preloaded values fill the registers from 1 upward in the fixed order of the calls below,
        // each only if its flag is set. With the flags for `this` and `_root`, these go to
        // registers 1 and 2. Compiled code relies on that order; values that find no register left
        // are dropped.
        std::size_t next = 1;
        auto preload = [&](std::uint16_t bit, const Value& v) {
            if ((code.flags & bit) && next < act.registers.size())
                act.registers[next++] = v;
        };
        preload(preload::kThis, thisObject ? Value(thisObject) : Value());
        preload(preload::kArguments, Value(arguments));
        // The super object is made only when asked for. When there is none, undefined still takes
        // the register, so the values after it keep their places.
        if (code.flags & preload::kSuper) {
            Object* super = thisObject && homeObject
                                ? vm.heap().make<SuperObject>(vm, thisObject, homeObject->proto())
                                : nullptr;
            preload(preload::kSuper, super ? Value(super) : Value());
        }
        preload(preload::kRoot, vm.root() ? Value(vm.clipObject(*vm.root())) : Value());
        // A missing parent takes no register: _global moves up into its place.
        if (act.base && act.base->parent())
            preload(preload::kParent, Value(vm.clipObject(*act.base->parent())));
        preload(preload::kGlobal, Value(vm.global()));
        // Becomes a variable when it is neither in a register nor suppressed.
        if (!(code.flags & (preload::kArguments | preload::kSuppressArguments)))
            locals->define("arguments", Value(arguments));
    } else {
        act.registers.resize(kDefaultRegisters);
        locals->define("arguments", Value(arguments));
    }
    // Comes after the preloads, so a parameter given the same register wins. Missing arguments are
    // undefined, and surplus ones can be reached through `arguments` alone.
    for (std::size_t i = 0; i < code.params.size(); ++i) {
        const Value arg = i < args.size() ? args[i] : Value();
        const Parameter& param = code.params[i];
        if (code.isFunction2 && param.reg != 0) {
            if (param.reg < act.registers.size())
                act.registers[param.reg] = arg;
        } else {
            locals->define(param.name, arg);
        }
    }

    // Makes this function the current callee while its body runs, which is what functions called
    // from it see as `caller`.
    CalleeScope calleeScope(vm, &function);
    Machine(act).execute(0, act.code.size());
    return act.returned ? act.returnValue : Value();
}

} // namespace swf::avm1
