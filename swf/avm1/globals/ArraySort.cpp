// Array.prototype.sort and sortOn: the argument forms, the comparisons the
// option bits choose, and what a sort leaves behind (the sorted array, an
// array of indices, or 0 when UNIQUESORT finds two equal elements).

#include "swf/avm1/globals/ArraySort.h"

#include "swf/avm1/ArrayObject.h"
#include "swf/avm1/CaseMapping.h"
#include "swf/avm1/PivotSort.h"
#include "swf/avm1/StringUtil.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/ArrayLike.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace swf::avm1 {

namespace {

using namespace sort_option;

constexpr std::uint32_t kKnownOptions = 31;

// Orders two values: below, at or above zero.
using Comparison = std::function<int(const Value&, const Value&)>;

int signOf(double n) {
    return n > 0 ? 1 : n < 0 ? -1 : 0; // NaN counts as equal
}

int compareIgnoringCase(const std::string& a, const std::string& b, int swfVersion) {
    const std::vector<std::uint32_t> left = decodeChars(a, swfVersion);
    const std::vector<std::uint32_t> right = decodeChars(b, swfVersion);
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        const std::uint32_t x = toLowerChar(left[i]);
        const std::uint32_t y = toLowerChar(right[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return left.size() < right.size() ? -1 : left.size() > right.size() ? 1 : 0;
}

// The default comparison: text, unless NUMERIC meets two numbers.
int compareValues(Vm& vm, const Value& a, const Value& b, std::uint32_t options) {
    int result = 0;
    if ((options & kNumeric) && a.isNumber() && b.isNumber()) {
        result = signOf(a.number() - b.number());
        if (a.number() == b.number()) // infinities of one sign are equal
            result = 0;
    } else {
        const std::string left = vm.toString(a);
        const std::string right = vm.toString(b);
        if (options & kCaseInsensitive)
            result = compareIgnoringCase(left, right, vm.swfVersion());
        else
            result = signOf(left.compare(right));
    }
    return (options & kDescending) ? -result : result;
}

Comparison byDefault(Vm& vm, std::uint32_t options) {
    return
        [&vm, options](const Value& a, const Value& b) { return compareValues(vm, a, b, options); };
}

// A script's compare function, called with no `this`; its result counts by
// its sign.
Comparison byFunction(Vm& vm, const Value& function) {
    return [&vm, function](const Value& a, const Value& b) {
        const Value args[] = {a, b};
        return signOf(vm.toNumber(vm.call(function, nullptr, args)));
    };
}

struct Field {
    std::string name;
    std::uint32_t options = 0;
};

// sortOn: objects compare field by field, each with its own options;
// anything else compares as the default sort would with the first options.
Comparison byFields(Vm& vm, std::vector<Field> fields) {
    return [&vm, fields = std::move(fields)](const Value& a, const Value& b) {
        if (!a.isObject() || !b.isObject())
            return compareValues(vm, a, b, fields.front().options);
        for (const Field& field : fields) {
            const Value left = a.object()->get(field.name);
            const Value right = b.object()->get(field.name);
            if (const int result = compareValues(vm, left, right, field.options))
                return result;
        }
        return 0;
    };
}

struct Entry {
    std::size_t index = 0;
    Value value;
};

struct SortPlan {
    Comparison order;
    Comparison sameness;   // what UNIQUESORT calls equal
    std::uint32_t options; // UNIQUESORT and RETURNINDEXEDARRAY are read here
    bool reverseAfter;     // sort()'s DESCENDING turns the result round
};

// Sorts a copy, so a compare function that throws leaves the array as it was.
Value runSort(Vm& vm, Object& self, const SortPlan& plan) {
    ArrayLike array(vm, self);
    std::vector<Entry> entries(array.length());
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = Entry{i, array.get(i)};
    pivotSort(entries,
              [&plan](const Entry& a, const Entry& b) { return plan.order(a.value, b.value); });
    if (plan.reverseAfter)
        std::reverse(entries.begin(), entries.end());
    if (plan.options & kUniqueSort)
        for (std::size_t i = 1; i < entries.size(); ++i)
            if (plan.sameness(entries[i - 1].value, entries[i].value) == 0)
                return 0.0;
    if (plan.options & kReturnIndexedArray) {
        std::vector<Value> indices;
        indices.reserve(entries.size());
        for (const Entry& entry : entries)
            indices.emplace_back(static_cast<double>(entry.index));
        return vm.newArray(std::move(indices));
    }
    std::vector<Slot> sorted;
    sorted.reserve(entries.size());
    for (Entry& entry : entries)
        sorted.emplace_back(std::move(entry.value));
    array.replaceAll(sorted);
    return &self;
}

std::uint32_t optionBits(Vm& vm, const Value& v) {
    return static_cast<std::uint32_t>(vm.toInt32(v)) & kKnownOptions;
}

// A field list: the names of an array, with options from a matching array
// or one number for all.
std::vector<Field> fieldsOf(Vm& vm, Object& names, std::span<const Value> args) {
    ArrayLike list(vm, names);
    std::vector<Field> fields;
    for (std::size_t i = 0; i < list.length(); ++i)
        fields.push_back(Field{vm.toString(list.get(i)), 0});
    const Value options = args.size() > 1 ? args[1] : Value();
    if (options.isPrimitive() && args.size() > 1) {
        const std::uint32_t bits = optionBits(vm, options);
        for (Field& field : fields)
            field.options = bits;
    } else if (auto* perField = dynamic_cast<ArrayObject*>(options.object());
               perField && perField->length() == fields.size()) {
        // A list of another length is ignored.
        ArrayLike bits(vm, *perField);
        for (std::size_t i = 0; i < fields.size(); ++i)
            fields[i].options = optionBits(vm, bits.get(i));
    }
    return fields;
}

} // namespace

Value arraySort(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    // sort(), sort(options), sort(compare), sort(compare, options); a
    // leading number followed by another takes the second as the options.
    Value function;
    std::uint32_t options = 0;
    if (!args.empty()) {
        const Value& first = args[0];
        const bool secondIsNumber = args.size() > 1 && args[1].isNumber();
        if (first.isObject())
            function = first;
        else if (!first.isNumber())
            return {};
        if (secondIsNumber)
            options = optionBits(vm, args[1]);
        else if (first.isNumber())
            options = optionBits(vm, first);
    }
    const std::uint32_t compared = options & ~kDescending;
    SortPlan plan{function.isObject() ? byFunction(vm, function) : byDefault(vm, compared),
                  byDefault(vm, compared), options, (options & kDescending) != 0};
    return runSort(vm, *self, plan);
}

Value arraySortOn(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self || args.empty())
        return {};
    std::vector<Field> fields;
    if (Object* names = args[0].object()) {
        // Not a list of names: a plain sort with no options.
        if (!dynamic_cast<ArrayObject*>(names)) {
            SortPlan plan{byDefault(vm, 0), byDefault(vm, 0), 0, false};
            return runSort(vm, *self, plan);
        }
        fields = fieldsOf(vm, *names, args);
        if (fields.empty())
            return self;
    } else {
        const std::uint32_t options =
            args.size() > 1 && args[1].isNumber() ? optionBits(vm, args[1]) : 0;
        fields.push_back(Field{vm.toString(args[0]), options});
    }
    const std::uint32_t options = fields.front().options;
    const Comparison order = byFields(vm, std::move(fields));
    return runSort(vm, *self, SortPlan{order, order, options, false});
}

} // namespace swf::avm1
