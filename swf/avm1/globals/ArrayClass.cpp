// The Array class: the constructor (also called as a function), the sort
// option constants, and the methods that add, remove and copy elements.
// The methods work on any object with a `length` (see ArrayLike).

#include "swf/avm1/ArrayObject.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/ArrayLike.h"
#include "swf/avm1/globals/ArraySort.h"
#include "swf/avm1/globals/Globals.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace swf::avm1 {

namespace {

// A position argument: negative counts back from the end; the result lies
// in 0..length.
std::size_t position(Vm& vm, const Value& v, std::size_t length) {
    // The index is widened to 64 bits so that adding the length cannot overflow. With length 5, -2
    // gives 3, -9 gives -4 and is raised to 0, and 8 is cut to 5. The conversion may run a
    // script's valueOf.
    const std::int64_t index = vm.toInt32(v);
    if (index < 0)
        return static_cast<std::size_t>(
            std::max<std::int64_t>(0, static_cast<std::int64_t>(length) + index));
    return std::min(static_cast<std::size_t>(index), length);
}

// `new Array(n)`: a length, where NaN and negative numbers mean none.
std::size_t lengthArgument(double n) {
    // NaN has to leave here, since converting it to an integer below would be undefined. The limit
    // check that follows catches infinity as well, and a fraction is cut off, so 2.7 gives 2.
    if (std::isnan(n) || n < 0)
        return 0;
    if (n > static_cast<double>(Vm::kMaxArrayLength))
        throw ScriptAbort{"an array grew too large"};
    return static_cast<std::size_t>(n);
}

// Counts a nested join, so an array that contains itself stops instead of
// recursing without end.
class NestingGuard {
  public:
    explicit NestingGuard(Vm& vm) : vm_(vm) {
        if (++vm_.callDepth() > Vm::kMaxCallDepth) {
            // A constructor that throws never gets its destructor run, so the count is taken back
            // by hand. Script calls that use the same counter would otherwise start one level too
            // deep.
            --vm_.callDepth();
            throw ScriptAbort{"256 levels of recursion were exceeded in one action list"};
        }
    }
    ~NestingGuard() { --vm_.callDepth(); }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

  private:
    Vm& vm_;
};

// One number sets the length; anything else lists the elements.
void fill(Vm& vm, Object& target, std::span<const Value> args) {
    // Only a real number counts as a length: 3 makes three holes, while "3" makes one element. No
    // arguments at all give an empty list.
    const bool isLength = args.size() == 1 && args[0].isNumber();
    if (auto* array = dynamic_cast<ArrayObject*>(&target)) {
        if (isLength)
            array->setLength(lengthArgument(args[0].number()));
        else
            array->assign(std::vector<Value>(args.begin(), args.end()));
        return;
    }
    // super() from a subclass: the instance is a plain object.
    ArrayLike like(vm, target);
    if (isLength) {
        like.setLength(lengthArgument(args[0].number()));
        return;
    }
    for (std::size_t i = 0; i < args.size(); ++i)
        like.set(i, args[i]);
    // Writing an indexed property does not move the `length` of a plain object, so it is stored
    // explicitly, after the elements.
    like.setLength(args.size());
}

Value arrayCall(Vm& vm, Object*, std::span<const Value> args) {
    Object* array = vm.newArray();
    fill(vm, *array, args);
    return array;
}

// Fills the object that construction already allocated, which allocateArray makes an ArrayObject
// for a plain `new Array`. With no instance it falls back to building a new array, as a call
// without `new` does.
Value arrayConstruct(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return arrayCall(vm, self, args);
    fill(vm, *self, args);
    return self;
}

Object* allocateArray(Vm& vm, Object* prototype) {
    return vm.heap().make<ArrayObject>(vm, prototype);
}

Value push(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    ArrayLike array(vm, *self);
    const std::size_t length = array.length();
    // Checked before the first write, so a push that would pass the limit aborts with the array
    // untouched. The length was read once, which keeps the target indexes fixed while elements are
    // added.
    if (length + args.size() > Vm::kMaxArrayLength)
        throw ScriptAbort{"an array grew too large"};
    for (std::size_t i = 0; i < args.size(); ++i)
        array.set(length + i, args[i]);
    array.setLength(length + args.size());
    return static_cast<double>(length + args.size());
}

Value pop(Vm& vm, Object* self, std::span<const Value>) {
    if (!self)
        return {};
    ArrayLike array(vm, *self);
    if (array.length() == 0)
        return {};
    const std::size_t last = array.length() - 1;
    // Read before the element is dropped, through get(), so a hole at the end yields whatever the
    // prototype chain holds for that index.
    const Value removed = array.get(last);
    // Other objects lose the element but keep their length.
    if (array.isArray())
        array.setLength(last);
    else
        array.remove(last);
    return removed;
}

Value shift(Vm& vm, Object* self, std::span<const Value>) {
    if (!self)
        return {};
    ArrayLike array(vm, *self);
    if (array.length() == 0)
        return {};
    const Value removed = array.get(0);
    // Taken as slots rather than values, so holes move down as holes. An object with length 3 gets
    // its elements 1 and 2 at 0 and 1, and loses index 2.
    array.replaceAll(array.slots(1, array.length()));
    return removed;
}

Value unshift(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    ArrayLike array(vm, *self);
    // Arguments become present slots even when they are undefined, so they never turn into holes.
    // The old elements are copied out before replaceAll writes over them: c with a and b put in
    // front becomes a, b, c and returns 3.
    std::vector<Slot> all(args.begin(), args.end());
    const std::vector<Slot> old = array.slots(0, array.length());
    all.insert(all.end(), old.begin(), old.end());
    array.replaceAll(all);
    return static_cast<double>(all.size());
}

Value reverse(Vm& vm, Object* self, std::span<const Value>) {
    if (!self)
        return {};
    ArrayLike array(vm, *self);
    // Slots keep holes as holes, so a gap at index 0 of three ends up at index 2. The same object
    // is returned, not a copy.
    std::vector<Slot> all = array.slots(0, array.length());
    std::reverse(all.begin(), all.end());
    array.replaceAll(all);
    return self;
}

std::string joinElements(Vm& vm, Object& self, const std::string& separator) {
    // An element that is itself an array comes back here through its toString, one level deeper
    // each time. The guard must therefore be held for the whole loop, and it is released on a
    // throw too.
    NestingGuard nesting(vm);
    ArrayLike array(vm, self);
    std::string out;
    for (std::size_t i = 0; i < array.length(); ++i) {
        if (i > 0)
            out += separator;
        out += vm.toString(array.get(i));
        // Tested after each element, so a long array stops as soon as the text passes the limit
        // instead of building all of it first. The action cost is charged once, for the finished
        // length.
        if (out.size() > Vm::kMaxStringLength)
            throw ScriptAbort{"a string grew too large"};
    }
    vm.chargeNewString(out.size());
    return out;
}

Value join(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    return joinElements(vm, *self, args.empty() ? std::string(",") : vm.toString(args[0]));
}

Value toString(Vm& vm, Object* self, std::span<const Value>) {
    if (!self)
        return {};
    return joinElements(vm, *self, ",");
}

Value slice(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    ArrayLike array(vm, *self);
    const std::size_t length = array.length();
    // With length 5, slice(1, -1) gives start 1 and end 4, so three elements are copied. An end at
    // or before the start gives an empty array, and an undefined end means the whole rest.
    const std::size_t start = position(vm, arg(args, 0), length);
    const Value endArgument = arg(args, 1);
    const std::size_t end = endArgument.isUndefined() ? length : position(vm, endArgument, length);
    return vm.newArray(array.values(start, std::max(start, end)));
}

// splice(start[, count[, items…]]): removes and inserts in place, returns
// what it removed. A negative count does nothing at all.
Value splice(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self || args.empty())
        return {};
    ArrayLike array(vm, *self);
    const std::size_t length = array.length();
    const std::size_t start = position(vm, args[0], length);
    // Without a count, everything from the start on is removed. A given count is cut to what is
    // left, so start + count never passes the length and the erase below stays in range.
    std::size_t count = length - start;
    if (args.size() > 1) {
        const std::int32_t requested = vm.toInt32(args[1]);
        if (requested < 0)
            return {};
        count = std::min(count, static_cast<std::size_t>(requested));
    }
    // The removed elements are copied as values, but the rest as slots, so holes outside the
    // removed range survive. For length 5, splice(1, 2, x) returns elements 1 and 2 and leaves 5 -
    // 2 + 1 = 4.
    std::vector<Value> removed = array.values(start, start + count);
    std::vector<Slot> all = array.slots(0, length);
    all.erase(all.begin() + static_cast<std::ptrdiff_t>(start),
              all.begin() + static_cast<std::ptrdiff_t>(start + count));
    // With one argument an offset of 2 would lie past the end of the span, which is undefined, so
    // it is capped at the argument count.
    const std::span<const Value> items = args.subspan(std::min<std::size_t>(2, args.size()));
    all.insert(all.begin() + static_cast<std::ptrdiff_t>(start), items.begin(), items.end());
    array.replaceAll(all);
    // replaceAll leaves the `length` property of other objects alone, so the new count is written
    // here for them.
    array.setLength(all.size());
    return vm.newArray(std::move(removed));
}

// concat: a new array of this and the arguments; arrays among them give
// their elements (one level deep), anything else is added as it is.
Value concat(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    std::vector<Value> out;
    const auto append = [&](const Value& value) {
        // Only real arrays are spread; an object that merely has a `length` is added whole, and so
        // is `this` if it is not an array. [1] with [2, [3]] and 4 gives 1, 2, [3], 4.
        if (auto* array = dynamic_cast<ArrayObject*>(value.object())) {
            ArrayLike elements(vm, *array);
            if (out.size() + elements.length() > Vm::kMaxArrayLength)
                throw ScriptAbort{"an array grew too large"};
            const std::vector<Value> values = elements.values(0, elements.length());
            out.insert(out.end(), values.begin(), values.end());
        } else {
            out.push_back(value);
        }
    };
    append(Value(self));
    for (const Value& value : args)
        append(value);
    return vm.newArray(std::move(out));
}

} // namespace

void installArrayClass(Vm& vm) {
    // The shared array prototype must exist before this runs, since the class and its methods are
    // attached to it. The option constants go on the constructor instead, and scripts can neither
    // overwrite, delete nor list them.
    Object* prototype = vm.protos().array;
    NativeFunction* array =
        vm.defineClass("Array", prototype, arrayCall, arrayConstruct, allocateArray);
    const std::uint32_t constant = flag::kDontEnum | flag::kDontDelete | flag::kReadOnly;
    array->define("CASEINSENSITIVE", static_cast<double>(sort_option::kCaseInsensitive), constant);
    array->define("DESCENDING", static_cast<double>(sort_option::kDescending), constant);
    array->define("UNIQUESORT", static_cast<double>(sort_option::kUniqueSort), constant);
    array->define("RETURNINDEXEDARRAY", static_cast<double>(sort_option::kReturnIndexedArray),
                  constant);
    array->define("NUMERIC", static_cast<double>(sort_option::kNumeric), constant);

    vm.defineMethod(prototype, "push", push);
    vm.defineMethod(prototype, "unshift", unshift);
    vm.defineMethod(prototype, "shift", shift);
    vm.defineMethod(prototype, "pop", pop);
    vm.defineMethod(prototype, "reverse", reverse);
    vm.defineMethod(prototype, "join", join);
    vm.defineMethod(prototype, "slice", slice);
    vm.defineMethod(prototype, "splice", splice);
    vm.defineMethod(prototype, "concat", concat);
    vm.defineMethod(prototype, "toString", toString);
    vm.defineMethod(prototype, "sort", arraySort);
    vm.defineMethod(prototype, "sortOn", arraySortOn);
}

} // namespace swf::avm1
