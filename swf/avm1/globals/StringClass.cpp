// The methods of String.prototype and String.fromCharCode. They count in
// characters from file version 6 (UTF-8 strings) and in bytes before; any
// `this` is first turned into text, so they work on other objects too.

#include "swf/avm1/CaseMapping.h"
#include "swf/avm1/StringUtil.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/Globals.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace swf::avm1 {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Chars = std::vector<std::uint32_t>;

constexpr std::size_t kNotFound = std::numeric_limits<std::size_t>::max();

std::string thisText(Vm& vm, Object* self) {
    return vm.toString(self ? Value(self) : Value());
}

Chars thisChars(Vm& vm, Object* self) {
    return decodeChars(thisText(vm, self), vm.swfVersion());
}

std::string text(Vm& vm, const Chars& chars, std::size_t begin, std::size_t end) {
    return encodeChars(chars, begin, std::max(begin, end), vm.swfVersion());
}

// A position that counts back from the end when negative, kept in 0..length.
std::size_t fromEither(std::int32_t index, std::size_t length) {
    if (index < 0)
        return static_cast<std::size_t>(
            std::max<std::int64_t>(0, static_cast<std::int64_t>(length) + index));
    return std::min(static_cast<std::size_t>(index), length);
}

// A position where negative means the start, kept in 0..length.
std::size_t fromStart(std::int32_t index, std::size_t length) {
    return index < 0 ? 0 : std::min(static_cast<std::size_t>(index), length);
}

// Where `needle` first occurs at or after `from`; kNotFound when nowhere.
std::size_t find(const Chars& haystack, const Chars& needle, std::size_t from) {
    if (from > haystack.size())
        return kNotFound;
    const auto at = std::search(haystack.begin() + static_cast<std::ptrdiff_t>(from),
                                haystack.end(), needle.begin(), needle.end());
    if (at == haystack.end() && !needle.empty())
        return kNotFound;
    return static_cast<std::size_t>(at - haystack.begin());
}

Value charAt(Vm& vm, Object* self, std::span<const Value> args) {
    const Chars chars = thisChars(vm, self);
    const std::int32_t index = vm.toInt32(arg(args, 0));
    if (index < 0 || static_cast<std::size_t>(index) >= chars.size())
        return std::string();
    return text(vm, chars, static_cast<std::size_t>(index), static_cast<std::size_t>(index) + 1);
}

// Past the end, version 5 answers 0 where later versions answer NaN.
Value charCodeAt(Vm& vm, Object* self, std::span<const Value> args) {
    const Chars chars = thisChars(vm, self);
    const std::int32_t index = vm.toInt32(arg(args, 0));
    if (index < 0)
        return kNaN;
    if (static_cast<std::size_t>(index) >= chars.size())
        return vm.swfVersion() <= 5 ? 0.0 : kNaN;
    return static_cast<double>(chars[static_cast<std::size_t>(index)]);
}

Value concat(Vm& vm, Object* self, std::span<const Value> args) {
    std::string out = thisText(vm, self);
    for (const Value& value : args) {
        out += vm.toString(value);
        if (out.size() > Vm::kMaxStringLength)
            throw ScriptAbort{"a string grew too large"};
    }
    vm.chargeNewString(out.size());
    return out;
}

// Before version 6 a code above 255 gives two bytes (a double-byte
// character); a zero ends the string.
Value fromCharCode(Vm& vm, Object*, std::span<const Value> args) {
    std::string out;
    for (const Value& value : args) {
        const auto code = static_cast<std::uint16_t>(toUint32(vm.toNumber(value)));
        if (vm.swfVersion() >= 6) {
            if (code == 0)
                break;
            appendUtf8(out, code);
            continue;
        }
        if (code > 0xFF)
            out += static_cast<char>(code >> 8);
        if ((code & 0xFF) == 0)
            break;
        out += static_cast<char>(code & 0xFF);
    }
    return out;
}

// indexOf(text[, from]): a negative start searches from the beginning.
Value indexOf(Vm& vm, Object* self, std::span<const Value> args) {
    const Chars chars = thisChars(vm, self);
    if (args.empty())
        return {};
    const Chars needle = decodeChars(vm.toString(args[0]), vm.swfVersion());
    const Value start = arg(args, 1);
    const std::int32_t from = start.isUndefined() ? 0 : std::max(0, vm.toInt32(start));
    const std::size_t at = find(chars, needle, static_cast<std::size_t>(from));
    return at == kNotFound ? -1.0 : static_cast<double>(at);
}

// lastIndexOf(text[, from]): the last match that starts at or before
// `from`; a negative `from` finds nothing.
Value lastIndexOf(Vm& vm, Object* self, std::span<const Value> args) {
    const Chars chars = thisChars(vm, self);
    if (args.empty())
        return {};
    const Chars needle = decodeChars(vm.toString(args[0]), vm.swfVersion());
    std::size_t end = chars.size();
    if (const Value start = arg(args, 1); !start.isUndefined()) {
        const std::int32_t from = vm.toInt32(start);
        if (from < 0)
            return -1.0;
        end = std::min(chars.size(), static_cast<std::size_t>(from) + needle.size());
    }
    if (needle.size() > end)
        return -1.0;
    for (std::size_t at = end - needle.size() + 1; at-- > 0;)
        if (std::equal(needle.begin(), needle.end(),
                       chars.begin() + static_cast<std::ptrdiff_t>(at)))
            return static_cast<double>(at);
    return -1.0;
}

// slice(start[, end]): negative positions count from the end.
Value slice(Vm& vm, Object* self, std::span<const Value> args) {
    if (args.empty())
        return {};
    const Chars chars = thisChars(vm, self);
    const std::size_t start = fromEither(vm.toInt32(args[0]), chars.size());
    const Value endArgument = arg(args, 1);
    const std::size_t end = endArgument.isUndefined()
                                ? chars.size()
                                : fromEither(vm.toInt32(endArgument), chars.size());
    return text(vm, chars, start, end);
}

// substring(start[, end]): negative means 0, and the two swap when the end
// comes first.
Value substring(Vm& vm, Object* self, std::span<const Value> args) {
    if (args.empty())
        return {};
    const Chars chars = thisChars(vm, self);
    std::size_t start = fromStart(vm.toInt32(args[0]), chars.size());
    const Value endArgument = arg(args, 1);
    std::size_t end =
        endArgument.isUndefined() ? chars.size() : fromStart(vm.toInt32(endArgument), chars.size());
    if (end < start)
        std::swap(start, end);
    return text(vm, chars, start, end);
}

// substr(start[, count]): a negative start counts from the end, and so does
// the end a negative count reaches.
Value substr(Vm& vm, Object* self, std::span<const Value> args) {
    if (args.empty())
        return {};
    const Chars chars = thisChars(vm, self);
    const std::size_t start = fromEither(vm.toInt32(args[0]), chars.size());
    const Value countArgument = arg(args, 1);
    const std::int64_t count = countArgument.isUndefined() ? static_cast<std::int64_t>(chars.size())
                                                           : vm.toInt32(countArgument);
    const std::int64_t end = static_cast<std::int64_t>(start) + count;
    const std::size_t clampedEnd = fromEither(static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                                  end, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max())),
                                              chars.size());
    return text(vm, chars, start, clampedEnd);
}

std::vector<Value> splitOn(Vm& vm, const Chars& chars, const Chars& delimiter, std::size_t limit) {
    std::vector<Value> parts;
    if (delimiter.empty()) {
        for (std::size_t i = 0; i < chars.size() && parts.size() < limit; ++i)
            parts.emplace_back(text(vm, chars, i, i + 1));
        return parts;
    }
    std::size_t begin = 0;
    while (parts.size() < limit) {
        const std::size_t at = find(chars, delimiter, begin);
        if (at == kNotFound) {
            parts.emplace_back(text(vm, chars, begin, chars.size()));
            break;
        }
        parts.emplace_back(text(vm, chars, begin, at));
        begin = at + delimiter.size();
    }
    return parts;
}

// split([delimiter[, limit]]). Without a delimiter the whole string is the
// one element; version 5 splits at commas then, and treats an empty
// delimiter as none. From version 6 an empty delimiter splits into
// characters. A limit keeps that many elements at most.
Value split(Vm& vm, Object* self, std::span<const Value> args) {
    const std::string whole = thisText(vm, self);
    const Value limitArgument = arg(args, 1);
    const std::size_t limit =
        limitArgument.isUndefined()
            ? std::numeric_limits<std::size_t>::max()
            : static_cast<std::size_t>(std::max(0, vm.toInt32(limitArgument)));
    const bool version5 = vm.swfVersion() <= 5;
    const Value delimiterArgument = arg(args, 0);
    std::string delimiter;
    if (delimiterArgument.isUndefined()) {
        if (!version5)
            return vm.newArray({Value(whole)});
        delimiter = ",";
    } else {
        delimiter = vm.toString(delimiterArgument);
        if (version5 && delimiter.empty())
            return vm.newArray({Value(whole)});
    }
    const int version = vm.swfVersion();
    return vm.newArray(
        splitOn(vm, decodeChars(whole, version), decodeChars(delimiter, version), limit));
}

Value toLowerCase(Vm& vm, Object* self, std::span<const Value>) {
    return toLowerText(thisText(vm, self), vm.swfVersion());
}

Value toUpperCase(Vm& vm, Object* self, std::span<const Value>) {
    return toUpperText(thisText(vm, self), vm.swfVersion());
}

} // namespace

void installStringMethods(Vm& vm) {
    Object* prototype = vm.protos().string;
    vm.defineMethod(prototype, "toUpperCase", toUpperCase);
    vm.defineMethod(prototype, "toLowerCase", toLowerCase);
    vm.defineMethod(prototype, "charAt", charAt);
    vm.defineMethod(prototype, "charCodeAt", charCodeAt);
    vm.defineMethod(prototype, "concat", concat);
    vm.defineMethod(prototype, "indexOf", indexOf);
    vm.defineMethod(prototype, "lastIndexOf", lastIndexOf);
    vm.defineMethod(prototype, "slice", slice);
    vm.defineMethod(prototype, "substring", substring);
    vm.defineMethod(prototype, "split", split);
    vm.defineMethod(prototype, "substr", substr);
    if (Object* constructor = vm.global()->get("String").object())
        vm.defineMethod(constructor, "fromCharCode", fromCharCode);
}

} // namespace swf::avm1
