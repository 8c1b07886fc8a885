// Array.prototype.sort and sortOn: the argument forms, the comparisons the
// option bits choose, and what a sort leaves behind (the sorted array, an
// array of indices, or 0 when UNIQUESORT finds two equal elements).

#include "swf/avm1/globals/ArraySort.h"

#include "swf/avm1/ArrayObject.h"
#include "swf/avm1/CaseMapping.h"
#include "swf/avm1/PivotSort.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/ArrayLike.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace swf::avm1 {

namespace {

using namespace sort_option;

constexpr std::uint32_t kKnownOptions = 31;

int signOf(double n) {
    return n > 0 ? 1 : n < 0 ? -1 : 0; // NaN counts as equal
}

// The text a value sorts by; CASEINSENSITIVE compares it in small letters.
std::string sortText(Vm& vm, const Value& v, std::uint32_t options) {
    std::string text = vm.toString(v);
    if (options & kCaseInsensitive)
        return toLowerText(text, vm.swfVersion());
    return text;
}

struct Entry {
    std::size_t index = 0;
    Value value;
    // The sort text of a primitive, made at its first comparison and kept:
    // it cannot change and asks no script. Objects are asked at every
    // comparison, as the player does.
    mutable std::optional<std::string> text;
};

const std::string& textOf(Vm& vm, const Entry& entry, std::uint32_t options, std::string& scratch) {
    if (entry.text)
        return *entry.text;
    if (!entry.value.isPrimitive())
        return scratch = sortText(vm, entry.value, options);
    return *(entry.text = sortText(vm, entry.value, options));
}

// The default comparison: text, unless NUMERIC meets two numbers. Each one
// costs an action, so sorting a huge array cannot freeze a frame for free.
int compareEntries(Vm& vm, const Entry& a, const Entry& b, std::uint32_t options) {
    vm.spendActions(1);
    int result = 0;
    if ((options & kNumeric) && a.value.isNumber() && b.value.isNumber()) {
        const double x = a.value.number();
        const double y = b.value.number();
        result = x == y ? 0 : signOf(x - y); // infinities of one sign are equal
    } else {
        std::string leftScratch;
        std::string rightScratch;
        const std::string& left = textOf(vm, a, options, leftScratch);
        const std::string& right = textOf(vm, b, options, rightScratch);
        result = signOf(left.compare(right));
    }
    return (options & kDescending) ? -result : result;
}

int compareValues(Vm& vm, const Value& a, const Value& b, std::uint32_t options) {
    return compareEntries(vm, Entry{0, a, std::nullopt}, Entry{0, b, std::nullopt}, options);
}

// Orders two elements: below, at or above zero.
using Comparison = std::function<int(const Entry&, const Entry&)>;

Comparison byDefault(Vm& vm, std::uint32_t options) {
    return [&vm, options](const Entry& a, const Entry& b) {
        return compareEntries(vm, a, b, options);
    };
}

// A script's compare function, called with no `this`; its result counts by
// its sign.
Comparison byFunction(Vm& vm, const Value& function) {
    return [&vm, function](const Entry& a, const Entry& b) {
        const Value args[] = {a.value, b.value};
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
    return [&vm, fields = std::move(fields)](const Entry& a, const Entry& b) {
        if (!a.value.isObject() || !b.value.isObject())
            return compareValues(vm, a.value, b.value, fields.front().options);
        for (const Field& field : fields) {
            const Value left = a.value.object()->get(field.name);
            const Value right = b.value.object()->get(field.name);
            if (const int result = compareValues(vm, left, right, field.options))
                return result;
        }
        return 0;
    };
}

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
        entries[i] = Entry{i, array.get(i), std::nullopt};
    pivotSort(entries, plan.order);
    if (plan.reverseAfter)
        std::reverse(entries.begin(), entries.end());
    if (plan.options & kUniqueSort)
        for (std::size_t i = 1; i < entries.size(); ++i)
            if (plan.sameness(entries[i - 1], entries[i]) == 0)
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
