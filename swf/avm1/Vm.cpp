/*
 * Sets up the script heap, the built-in prototypes and the global object, and carries out the
 * operations that may run script code: conversions, comparisons, calls and class tests. Objects
 * become primitives through toPrimitive, which calls their valueOf and toString; the version rules
 * for primitives then finish the work. runScript and callSafely each open a RunAllowance, and the
 * outermost one sets the budgets for actions and memory. A ScriptAbort passes through nested runs
 * and is stopped and logged at the outermost. collectGarbage marks the objects that the machine
 * itself holds.
 */
#include "swf/avm1/Vm.h"

#include "swf/avm1/ArrayObject.h"
#include "swf/avm1/Interpreter.h"
#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/PrimitiveObject.h"
#include "swf/avm1/globals/Globals.h"
#include "swf/player/Clip.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>

namespace swf::avm1 {

namespace {

// tolower is undefined for negative values, which a plain char above 127 may be, hence the cast.
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

Vm::Vm(int swfVersion) : swfVersion_(swfVersion) {
    // The object prototype comes first and ends the chain; the other prototypes link to it.
    protos_.object = heap_.make<Object>(*this, nullptr);
    protos_.function = heap_.make<Object>(*this, protos_.object);
    for (Object** proto : {&protos_.array, &protos_.string, &protos_.number, &protos_.boolean,
                           &protos_.date, &protos_.error, &protos_.movieClip})
        *proto = heap_.make<Object>(*this, protos_.object);
    // The global object has no prototype: it answers only what it holds.
    global_ = heap_.make<Object>(*this, nullptr);
    // Comes last because defineClass writes into global_ and newNative links to the function
    // prototype.
    installGlobals();
}

Vm::~Vm() = default;

bool Vm::namesEqual(std::string_view a, std::string_view b) const {
    if (caseSensitive())
        return a == b;
    // The sizes are compared first because equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

// Uses the same lower-casing as namesEqual, so two names that it accepts as equal fold to the same
// text.
std::string Vm::foldName(std::string_view name) const {
    std::string folded(name);
    if (!caseSensitive())
        std::transform(folded.begin(), folded.end(), folded.begin(), lower);
    return folded;
}

void Vm::installGlobals() {
    installObjectClass(*this);
    installFunctionClass(*this);
    installGlobalFunctions(*this);
    installWrapperClasses(*this);
    installMovieClipClass(*this);
    installBuiltinClasses(*this);
}

Object* Vm::newObject() {
    return heap_.make<Object>(*this, protos_.object);
}

Object* Vm::newArray(std::vector<Value> elements) {
    auto* array = heap_.make<ArrayObject>(*this, protos_.array);
    array->assign(std::move(elements));
    return array;
}

NativeFunction* Vm::newNative(NativeCall onCall, NativeCall asConstructor,
                              NativeAllocate allocate) {
    return heap_.make<NativeFunction>(*this, protos_.function, onCall, asConstructor, allocate);
}

NativeFunction* Vm::defineMethod(Object* target, std::string_view name, NativeCall onCall) {
    NativeFunction* function = newNative(onCall);
    target->define(name, Value(function), flag::kDontEnum);
    return function;
}

// Links the pair both ways, then publishes the constructor under its global name. instanceOf finds
// the prototype through the "prototype" property set here.
NativeFunction* Vm::defineClass(std::string_view name, Object* prototype, NativeCall onCall,
                                NativeCall asConstructor, NativeAllocate allocate) {
    NativeFunction* constructor = newNative(onCall, asConstructor, allocate);
    constructor->define("prototype", Value(prototype), flag::kDontEnum | flag::kDontDelete);
    prototype->define("constructor", Value(constructor), flag::kDontEnum);
    global_->define(name, Value(constructor), flag::kDontEnum);
    return constructor;
}

Object* Vm::makeError(std::string_view message) {
    const Value constructor = global_->get("Error");
    const Value args[] = {Value(message)};
    const Value error = construct(constructor, args);
    // A script can replace Error with something that is not callable, and construct then returns
    // undefined. The plain object still carries the message.
    if (error.isObject())
        return error.object();
    Object* plain = newObject();
    plain->set("message", Value(message));
    return plain;
}

// The result is a primitive on every path, as the fallbacks are strings. The methods called may be
// script functions, so this can throw, take time and change objects.
Value Vm::toPrimitive(const Value& v, PrimitiveHint hint) {
    Object* object = v.object();
    if (!object)
        return v;
    if (hint == PrimitiveHint::None) {
        // Dates read as text from SWF 6 on; SWF 5 adds them as numbers.
        const bool textual = object->kind() == ObjectKind::Date && swfVersion_ >= 6;
        hint = textual ? PrimitiveHint::String : PrimitiveHint::Number;
    }
    const char* first = hint == PrimitiveHint::String ? "toString" : "valueOf";
    const char* second = hint == PrimitiveHint::String ? "valueOf" : "toString";
    // With the number hint valueOf is tried before toString, with the string hint the other way
    // round. A method that returns an object is passed over and the next one tried.
    for (const char* method : {first, second}) {
        const Value function = object->get(method);
        if (function.object() && function.object()->kind() == ObjectKind::Function) {
            const Value result = call(function, object, {});
            if (result.isPrimitive())
                return result;
        }
    }
    // Nothing usable: the player falls back on the object's type.
    if (object->kind() == ObjectKind::Function)
        return Value("[type Function]");
    if (object->kind() == ObjectKind::MovieClip)
        if (Clip* clip = clipOf(v))
            return Value(dotPath(*clip));
    return Value("[type Object]");
}

double Vm::toNumber(const Value& v) {
    if (v.isNumber())
        return v.number();
    // The primitive may still be text: an object whose valueOf returns "5" gives 5.
    if (v.isObject())
        return primitiveToNumber(toPrimitive(v, PrimitiveHint::Number), swfVersion_);
    return primitiveToNumber(v, swfVersion_);
}

std::string Vm::toString(const Value& v) {
    if (v.isString())
        return v.string();
    if (v.isObject())
        return primitiveToString(toPrimitive(v, PrimitiveHint::String), swfVersion_);
    return primitiveToString(v, swfVersion_);
}

// An object is true without a call to its valueOf, so unlike toNumber and toString this runs no
// script.
bool Vm::toBoolean(const Value& v) const {
    return primitiveToBoolean(v, swfVersion_);
}

// Wraps a primitive in a new object on each call, so two wrappers of the same value are not
// strictly equal. Undefined and null give a null pointer, which callers must check for.
Object* Vm::toObject(const Value& v) {
    switch (v.type()) {
    case ValueType::Object:
        return v.object();
    case ValueType::String:
        return heap_.make<PrimitiveObject>(*this, protos_.string, ObjectKind::String, v);
    case ValueType::Number:
        return heap_.make<PrimitiveObject>(*this, protos_.number, ObjectKind::Number, v);
    case ValueType::Boolean:
        return heap_.make<PrimitiveObject>(*this, protos_.boolean, ObjectKind::Boolean, v);
    default:
        return nullptr;
    }
}

std::string Vm::typeOf(const Value& v) const {
    switch (v.type()) {
    case ValueType::Undefined:
        return "undefined";
    case ValueType::Null:
        return "null";
    case ValueType::Boolean:
        return "boolean";
    case ValueType::Number:
        return "number";
    case ValueType::String:
        return "string";
    case ValueType::Object:
        switch (v.object()->kind()) {
        case ObjectKind::Function:
            return "function";
        case ObjectKind::MovieClip:
            return "movieclip";
        default:
            return "object";
        }
    }
    return "undefined";
}

bool Vm::strictEquals(const Value& a, const Value& b) const {
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case ValueType::Undefined:
    case ValueType::Null:
        return true;
    case ValueType::Boolean:
        return a.boolean() == b.boolean();
    case ValueType::Number:
        // Follows the floating-point rules: NaN differs from itself, and 0 equals -0.
        return a.number() == b.number();
    case ValueType::String:
        return a.string() == b.string();
    case ValueType::Object:
        return a.object() == b.object();
    }
    return false;
}

// Mixed types are reduced a step at a time by recursion: objects to primitives, booleans to
// numbers, then strings against numbers. For true and "1" the boolean becomes 1, the text is read
// as 1, and the two are equal.
bool Vm::looseEquals(const Value& a, const Value& b) {
    if (a.type() == b.type())
        return strictEquals(a, b);
    if (a.isNullish() && b.isNullish())
        return true;
    // Stops null and undefined here, before any conversion; otherwise null could equal 0 in
    // versions where it converts to 0.
    if (a.isNullish() || b.isNullish())
        return false;
    if (a.isBoolean())
        return looseEquals(Value(a.boolean() ? 1.0 : 0.0), b);
    if (b.isBoolean())
        return looseEquals(a, Value(b.boolean() ? 1.0 : 0.0));
    if (a.isNumber() && b.isString())
        return a.number() == primitiveToNumber(b, swfVersion_);
    if (a.isString() && b.isNumber())
        return primitiveToNumber(a, swfVersion_) == b.number();
    if (a.isObject() && !b.isObject()) {
        // No hint is passed, so a date compares by its text from SWF 6 on and by its number
        // before.
        const Value primitive = toPrimitive(a);
        return primitive.isObject() ? false : looseEquals(primitive, b);
    }
    if (b.isObject() && !a.isObject()) {
        const Value primitive = toPrimitive(b);
        return primitive.isObject() ? false : looseEquals(a, primitive);
    }
    return false;
}

// The answer has three states: true, false, or undefined when either side is NaN. Two strings
// compare byte by byte, so "10" is less than "9", while "10" against the number 9 compares 10 with
// 9 and is false.
Value Vm::lessThan(const Value& a, const Value& b) {
    const Value pa = toPrimitive(a, PrimitiveHint::Number);
    const Value pb = toPrimitive(b, PrimitiveHint::Number);
    if (pa.isString() && pb.isString())
        return Value(pa.string() < pb.string());
    const double na = primitiveToNumber(pa, swfVersion_);
    const double nb = primitiveToNumber(pb, swfVersion_);
    if (std::isnan(na) || std::isnan(nb))
        return {};
    return Value(na < nb);
}

namespace {

// Looks only at the prototype's own list, since instanceOf visits the inherited prototypes itself.
// The recursion finds interfaces that an interface lists in turn, and the depth limit ends it when
// two of them list each other.
bool implementsInterface(Object* prototype, Object* wanted, int depth) {
    if (!prototype || depth > 32)
        return false;
    Property* interfaces = prototype->findOwn("__interfaces__");
    auto* list = interfaces ? dynamic_cast<ArrayObject*>(interfaces->value.object()) : nullptr;
    if (!list)
        return false;
    for (const Value& entry : list->values()) {
        Object* constructor = entry.object();
        if (!constructor)
            continue;
        Object* interfacePrototype = constructor->get("prototype").object();
        if (interfacePrototype == wanted ||
            implementsInterface(interfacePrototype, wanted, depth + 1))
            return true;
    }
    return false;
}

} // namespace

bool Vm::instanceOf(const Value& v, Object* constructor) {
    Object* object = v.object();
    if (!object || !constructor)
        return false;
    Object* prototype = constructor->get("prototype").object();
    if (!prototype)
        return false;
    int depth = 0;
    // Starts at the object's prototype, not the object itself. The limit of 256 steps ends the
    // walk if scripts have linked the chain into a loop.
    for (Object* p = object->proto(); p && depth < 256; p = p->proto(), ++depth)
        if (p == prototype || implementsInterface(p, prototype, 0))
            return true;
    return false;
}

Value Vm::call(const Value& function, Object* thisObject, std::span<const Value> args) {
    // The cast gives null for primitives and for objects that are not functions, so calling either
    // quietly yields undefined. callMethod relies on this when the property it looks up is not a
    // function.
    auto* callable = dynamic_cast<FunctionObject*>(function.object());
    if (!callable)
        return {};
    return callable->call(thisObject, args);
}

Value Vm::callMethod(Object* object, std::string_view name, std::span<const Value> args) {
    if (!object)
        return {};
    return call(object->get(name), object, args);
}

Value Vm::construct(const Value& constructor, std::span<const Value> args) {
    auto* callable = dynamic_cast<FunctionObject*>(constructor.object());
    if (!callable)
        return {};
    return callable->construct(args);
}

// A run's allowance of actions, large strings and array growth. Only the
// outermost run sets it; the allowance is lifted when that run ends so the
// host's own values are never charged.
class Vm::RunAllowance {
  public:
    explicit RunAllowance(Vm& vm) : vm_(vm) {
        // The counter goes up even for nested runs, since each destructor takes one off. Nested
        // runs spend from the allowance already set.
        if (vm_.runsInProgress_++ > 0)
            return;
        // When a frame budget is set, its runs share what is left of it; otherwise each outermost
        // run starts with the full budget.
        vm_.actionsLeft_ = vm_.frameActionsLeft_.value_or(vm_.actionBudget_);
        startedSpent_ = vm_.actionsLeft_ == 0;
        setMemoryBudget(vm_.frameMemoryLeft_.value_or(vm_.memoryBudget_));
    }
    ~RunAllowance() {
        if (--vm_.runsInProgress_ > 0)
            return;
        // The remainder must be saved before the limit is lifted on the next step, or the frame
        // would record an unlimited budget.
        if (vm_.frameMemoryLeft_)
            vm_.frameMemoryLeft_ = memoryBudgetLeft();
        setMemoryBudget(std::size_t(-1));
        if (vm_.frameActionsLeft_)
            vm_.frameActionsLeft_ = vm_.actionsLeft_;
    }
    // A copy would lower the run counter a second time.
    RunAllowance(const RunAllowance&) = delete;
    RunAllowance& operator=(const RunAllowance&) = delete;

    // The count includes this run itself, so the outermost one sees 1.
    bool nested() const { return vm_.runsInProgress_ > 1; }
    // The frame's budget was gone before this run began: the stop that ended
    // the first run has been logged already.
    bool startedSpent() const { return startedSpent_; }

  private:
    Vm& vm_;
    bool startedSpent_ = false;
};

void Vm::spendActions(std::uint64_t actions) {
    // Work done outside a run is free.
    if (runsInProgress_ == 0)
        return;
    if (actionsLeft_ < actions) {
        // Setting the rest to 0 makes the stop last: with 3 left and 5 asked for, nothing remains,
        // and later runs on the same frame budget start out spent.
        actionsLeft_ = 0;
        throw ScriptAbort{"a script ran too long and was stopped"};
    }
    actionsLeft_ -= actions;
    chargedWork_ += actions;
}

void Vm::chargeNewString(std::size_t length) {
    if (length > kMaxStringLength)
        throw ScriptAbort{"a string grew too large"};
    // The division rounds down, so strings shorter than kStringBytesPerAction cost no actions.
    spendActions(length / kStringBytesPerAction);
}

void Vm::runScript(std::span<const std::uint8_t> code, Clip& clip,
                   const std::shared_ptr<const void>& owner) {
    // Declared outside the try block so that it is still alive in the handlers, which ask it
    // whether this run is nested.
    RunAllowance allowance(*this);
    try {
        Interpreter::runBlock(*this, code, clip, owner);
    } catch (const ScriptThrow&) {
        // An error no script caught ends its block, silently as in the player.
    } catch (const ScriptAbort& abort) {
        // Passed on so that the outer script stops too, rather than continuing after the inner
        // block.
        if (allowance.nested())
            throw;
        if (!allowance.startedSpent())
            log(abort.reason);
        // Only the outermost run gets here, so no other run still has values on the stack.
        stack_.clear();
    }
}

Value Vm::callSafely(const Value& function, Object* thisObject, std::span<const Value> args) {
    RunAllowance allowance(*this);
    // The height is noted so that whatever an interrupted call left on the stack can be dropped,
    // without touching the values that were there before.
    const std::size_t stackSize = stack_.size();
    Value result;
    try {
        result = call(function, thisObject, args);
    } catch (const ScriptThrow&) {
    } catch (const ScriptAbort& abort) {
        if (allowance.nested())
            throw;
        if (!allowance.startedSpent())
            log(abort.reason);
    }
    // The minimum lets the stack only shrink; a plain resize would pad a shorter stack with
    // undefined values.
    stack_.resize(std::min(stack_.size(), stackSize));
    return result;
}

Object* Vm::clipObject(Clip& clip) {
    // A clip gets one object and keeps it, so comparing two references to the same clip by
    // identity works. The pointer is stored untyped, and the cast must name the class made below.
    if (void* existing = clip.scriptObject())
        return static_cast<MovieClipObject*>(existing);
    auto* object = heap_.make<MovieClipObject>(*this, protos_.movieClip, clip.weak_from_this());
    clip.setScriptObject(object);
    // Being on this list keeps the object from being collected while its clip is alive.
    clipObjects_.push_back(object);
    return object;
}

double Vm::wallClockMs() const {
    // A clock supplied by the host takes the place of the system's.
    if (wallClock_)
        return wallClock_();
    using namespace std::chrono;
    return static_cast<double>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void Vm::trace(std::string_view line) {
    if (trace_)
        trace_(line);
}

void Vm::log(std::string_view line) {
    if (log_)
        log_(line);
}

void Vm::openUrl(const std::string& url, const std::string& target, Clip* clip) {
    if (urlHandler_)
        urlHandler_(url, target, clip);
}

void Vm::collectGarbage() {
    // Done before marking, so that objects of dead clips stop being roots. One that a script still
    // refers to is reached through that reference instead.
    std::erase_if(clipObjects_, [](MovieClipObject* object) { return !object->alive(); });
    // Anything not reached from these roots is freed. A new member that holds script objects
    // outside the heap must be marked here as well.
    heap_.collect([this](Heap& heap) {
        heap.mark(global_);
        for (Object* proto :
             {protos_.object, protos_.function, protos_.array, protos_.string, protos_.number,
              protos_.boolean, protos_.date, protos_.error, protos_.movieClip})
            heap.mark(proto);
        for (auto& [name, constructor] : registeredClasses_)
            heap.mark(constructor);
        for (MovieClipObject* object : clipObjects_)
            heap.mark(object);
        for (Object* object : extraRoots_)
            heap.mark(object);
        timers_.markRoots(heap);
        for (const Value& value : stack_)
            heap.mark(value.object());
    });
}

void Vm::collectIfDue() {
    // Waits for allocations above 20000 or half the heap size, whichever is greater, so a large
    // heap is not walked too often: at a size of 100000 it takes more than 50000, at 10000 more
    // than 20000.
    if (heap_.allocatedSinceCollect() > std::max<std::size_t>(20'000, heap_.size() / 2))
        collectGarbage();
}

} // namespace swf::avm1
