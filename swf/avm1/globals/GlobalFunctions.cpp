/*
 * Defines the functions and constants that scripts reach without naming an object: number tests
 * and parsing, percent escaping, the timer and property flags. Each function converts its own
 * arguments through the machine, so parsing and escaping work on the text form of whatever was
 * passed. The two parsers read the longest usable prefix and ignore what follows it, answering NaN
 * when there is no digit to start from. installGlobalFunctions puts everything on the global
 * object.
 */
#include "swf/avm1/ArrayObject.h"
#include "swf/avm1/StringUtil.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/Globals.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace swf::avm1 {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Value isNaN(Vm& vm, Object*, std::span<const Value> args) {
    return std::isnan(vm.toNumber(arg(args, 0)));
}

Value isFinite(Vm& vm, Object*, std::span<const Value> args) {
    return std::isfinite(vm.toNumber(arg(args, 0)));
}

// Letters count on from 10 in either case. The 99 for other characters lies above the largest
// radix, 36, so parseInt's test against the radix stops there too.
int digitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Works in order through blanks, sign, prefix and digits. " -0x1F" loses its blank, notes the
// minus, turns to radix 16 at "0x", then reads 1 and 1 * 16 + 15 = 31, giving -31.
Value parseInt(Vm& vm, Object*, std::span<const Value> args) {
    const std::string text = vm.toString(arg(args, 0));
    int radix = args.size() > 1 ? vm.toInt32(args[1]) : 0;
    // A radix of 0 passed by the script is refused as well, so below this point 0 means that none
    // was given.
    if (args.size() > 1 && (radix < 2 || radix > 36))
        return kNaN;
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (radix == 0 || radix == 16) {
        // The prefix is skipped for an explicit 16 too. In radix 36 the x is a digit, so the text
        // is left alone there.
        if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            i += 2;
            radix = 16;
        }
    }
    if (radix == 0) {
        // A leading zero reads octal, as the player does.
        const bool octal = i + 1 < text.size() && text[i] == '0';
        // "010" gives 8, and "09" gives 0 because 9 is no octal digit. A lone "0" has nothing
        // after it and is read as decimal.
        radix = octal ? 8 : 10;
    }
    double value = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i]);
        if (d >= radix)
            break;
        value = value * radix + d;
        any = true;
    }
    // Tells text without digits, such as "-" or "0x", from a real zero.
    if (!any)
        return kNaN;
    return negative ? -value : value;
}

Value parseFloat(Vm& vm, Object*, std::span<const Value> args) {
    const std::string text = vm.toString(arg(args, 0));
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    // The longest prefix that reads as a decimal number.
    std::size_t end = i;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    std::size_t digits = 0;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end, ++digits;
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end, ++digits;
    }
    // Digits on both sides of the point are counted together, so ".5" and "5." pass while "." and
    // "-" give NaN.
    if (digits == 0)
        return kNaN;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t e = end + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        const std::size_t start = e;
        while (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e])))
            ++e;
        // The exponent counts only if it has a digit: "2e+" stays 2, and "2e+3" moves the end past
        // the 3 and gives 2000.
        if (e > start)
            end = e;
    }
    // strtod sees the checked prefix alone. Given the full text it would also take forms such as
    // hexadecimal or "inf"; here "0x10" is cut to "0".
    return std::strtod(text.substr(i, end - i).c_str(), nullptr);
}

Value escape(Vm& vm, Object*, std::span<const Value> args) {
    static const char kHex[] = "0123456789ABCDEF";
    const std::string text = vm.toString(arg(args, 0));
    std::string out;
    // Bytes are taken as unsigned because isalnum needs a non-negative value and c >> 4 must stay
    // within 0 to 15 as an index. "a b" becomes "a%20b", the blank being 0x20.
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

Value unescape(Vm& vm, Object*, std::span<const Value> args) {
    return percentDecode(vm.toString(arg(args, 0)), false);
}

Value getTimer(Vm& vm, Object*, std::span<const Value>) {
    return std::floor(vm.timer());
}

Value updateAfterEvent(Vm&, Object*, std::span<const Value>) {
    // Frames are drawn as they come; there is nothing to hurry.
    return {};
}

// ASSetPropFlags(object, names, set, clear): names as "a,b", an array, or
// null for every property.
Value setPropFlags(Vm& vm, Object*, std::span<const Value> args) {
    Object* object = arg(args, 0).object();
    if (!object)
        return {};
    const Value names = arg(args, 1);
    const auto set = static_cast<std::uint32_t>(vm.toInt32(arg(args, 2)));
    const auto clear = static_cast<std::uint32_t>(vm.toInt32(arg(args, 3)));
    // The three forms of names all end up in this list before a flag changes. Names of another
    // kind, undefined among them, leave it empty, and the call does nothing.
    std::vector<std::string> list;
    if (names.isNull()) {
        list = object->ownKeys(true);
    } else if (auto* array = dynamic_cast<ArrayObject*>(names.object())) {
        for (const Value& name : array->values())
            list.push_back(vm.toString(name));
    } else if (names.isString()) {
        std::string current;
        for (char c : names.string()) {
            if (c == ',') {
                list.push_back(current);
                current.clear();
            } else {
                current += c;
            }
        }
        // The last name has no comma behind it, so it is added here. Blanks are kept: "a, b" names
        // "a" and " b".
        list.push_back(current);
    }
    for (const std::string& name : list)
        object->changeFlags(name, set, clear);
    return {};
}

} // namespace

void installGlobalFunctions(Vm& vm) {
    Object* global = vm.global();
    vm.defineMethod(global, "isNaN", isNaN);
    vm.defineMethod(global, "isFinite", isFinite);
    vm.defineMethod(global, "parseInt", parseInt);
    vm.defineMethod(global, "parseFloat", parseFloat);
    vm.defineMethod(global, "escape", escape);
    vm.defineMethod(global, "unescape", unescape);
    vm.defineMethod(global, "getTimer", getTimer);
    vm.defineMethod(global, "updateAfterEvent", updateAfterEvent);
    vm.defineMethod(global, "ASSetPropFlags", setPropFlags);
    global->define("NaN", kNaN, flag::kDontEnum);
    global->define("Infinity", std::numeric_limits<double>::infinity(), flag::kDontEnum);
}

} // namespace swf::avm1
