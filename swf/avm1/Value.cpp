/*
 * Converts primitive script values to booleans, numbers and text, and keeps a per-thread count of
 * the bytes a script may still create. The SWF version is passed along because undefined and
 * strings convert differently from one version to another. primitiveToBoolean and
 * primitiveToNumber both read strings through stringToNumber, while primitiveToString prints
 * numbers through numberToString. Value::share charges large strings with chargeMemory, so
 * building a string value can throw ScriptAbort while a budget is set.
 */
#include "swf/avm1/Value.h"

#include "swf/avm1/StringUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace swf::avm1 {

namespace {

// Strings below this size are not worth counting.
constexpr std::size_t kChargedStringSize = 4096;
// The largest size_t stands for no limit, so values made before a budget is set pass. Each thread
// counts its own bytes.
thread_local std::size_t memoryBudget = std::size_t(-1);

} // namespace

void setMemoryBudget(std::size_t bytes) {
    memoryBudget = bytes;
}

std::size_t memoryBudgetLeft() {
    return memoryBudget;
}

void chargeMemory(std::size_t bytes) {
    // Tested before the subtraction, which would otherwise wrap round to a huge budget. A charge
    // equal to the budget passes and leaves 0; a refused one leaves the budget as it was.
    if (bytes > memoryBudget)
        throw ScriptAbort{"a script used too much memory and was stopped"};
    memoryBudget -= bytes;
}

// An empty string is kept as a null pointer, which string() reads back as empty(). From 4096 bytes
// on the whole length is charged, not just the part above the limit; 4095 bytes cost nothing.
std::shared_ptr<const std::string> Value::share(std::string s) {
    if (s.empty())
        return nullptr;
    if (s.size() >= kChargedStringSize)
        chargeMemory(s.size());
    return std::make_shared<const std::string>(std::move(s));
}

const std::string& Value::empty() {
    static const std::string none;
    return none;
}

bool primitiveToBoolean(const Value& v, int swfVersion) {
    switch (v.type()) {
    case ValueType::Undefined:
    case ValueType::Null:
        return false;
    case ValueType::Boolean:
        return v.boolean();
    case ValueType::Number:
        return v.number() != 0 && !std::isnan(v.number());
    case ValueType::String:
        // From SWF 7 on any text is true, even "0". Before that the text is read as a number, so
        // "0" and "abc" are false and "1" is true.
        if (swfVersion >= 7)
            return !v.string().empty();
        {
            const double n = stringToNumber(v.string(), swfVersion);
            return n != 0 && !std::isnan(n);
        }
    case ValueType::Object:
        return true;
    }
    return false;
}

double primitiveToNumber(const Value& v, int swfVersion) {
    switch (v.type()) {
    case ValueType::Undefined:
    case ValueType::Null:
        return swfVersion >= 7 ? std::numeric_limits<double>::quiet_NaN() : 0.0;
    case ValueType::Boolean:
        return v.boolean() ? 1.0 : 0.0;
    case ValueType::Number:
        return v.number();
    case ValueType::String:
        return stringToNumber(v.string(), swfVersion);
    case ValueType::Object:
        // Objects are not converted here: Vm::toNumber calls toPrimitive first.
        return std::numeric_limits<double>::quiet_NaN();
    }
    return 0;
}

std::string primitiveToString(const Value& v, int swfVersion) {
    switch (v.type()) {
    case ValueType::Undefined:
        // Only undefined depends on the version; null prints as "null" in all of them.
        return swfVersion >= 7 ? "undefined" : "";
    case ValueType::Null:
        return "null";
    case ValueType::Boolean:
        return v.boolean() ? "true" : "false";
    case ValueType::Number:
        return numberToString(v.number());
    case ValueType::String:
        return v.string();
    case ValueType::Object:
        return "[object Object]";
    }
    return {};
}

namespace {

// Drops the zeros that %e leaves: "1.500000e+21" -> "1.5e+21", "e-07" -> "e-7".
std::string tidyExponent(const char* text) {
    std::string s = text;
    const auto e = s.find('e');
    std::string mantissa = s.substr(0, e);
    // Zeros are dropped only after a decimal point, where they carry no value. "1.00000000000000"
    // shrinks to "1." and then to "1".
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0')
            mantissa.pop_back();
        if (mantissa.back() == '.')
            mantissa.pop_back();
    }
    const int exponent = std::atoi(s.c_str() + e + 1);
    return mantissa + (exponent < 0 ? "e-" : "e+") + std::to_string(std::abs(exponent));
}

} // namespace

std::string numberToString(double n) {
    if (std::isnan(n))
        return "NaN";
    if (std::isinf(n))
        return n < 0 ? "-Infinity" : "Infinity";
    // Catches -0 too, which compares equal to 0.
    if (n == 0)
        return "0";
    char buffer[64];
    // Round to 15 digits first: the exponent of the rounded value decides.
    std::snprintf(buffer, sizeof buffer, "%.14e", n);
    // NaN and the infinities have returned by now, so the text has an 'e'. 999999999999999.9
    // rounds to 1.00000000000000e+15 and so prints as "1e+15".
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    if (exponent < -5 || exponent >= 15)
        return tidyExponent(buffer);
    // 14 - exponent decimals make 15 significant digits: 123.456 has exponent 2, gets 12 decimals
    // and is then stripped back to "123.456".
    std::snprintf(buffer, sizeof buffer, "%.*f", std::max(0, 14 - exponent), n);
    std::string s = buffer;
    // With exponent 14 there is no point, and the closing zeros of 100000000000000 must stay.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    if (s == "-0")
        return "0";
    return s;
}

std::string numberToRadixString(double n, int radix) {
    if (radix == 10 || radix < 2 || radix > 36)
        return numberToString(n);
    // The player takes the 32-bit integer; NaN, the infinities and anything
    // out of range become the smallest one, whose negation overflows: its
    // digits come out negative, below '0', as the player prints them.
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    std::int32_t whole = std::numeric_limits<std::int32_t>::min();
    // NaN fails both comparisons and keeps the smallest integer. The test also keeps the cast
    // within its defined range; it cuts towards zero, so -3.9 gives -3.
    if (n >= kLow && n <= kHigh)
        whole = static_cast<std::int32_t>(n);
    if (whole == 0)
        return "0";
    const bool negative = whole < 0;
    if (negative && whole != std::numeric_limits<std::int32_t>::min())
        whole = -whole;
    std::string digits;
    // The lowest digit comes out first, so each goes in front: 255 in radix 16 gives "f", then
    // "ff". The smallest integer stays negative and ends in '0' - 8, giving "-(0000000".
    while (whole != 0) {
        const int digit = whole % radix;
        whole /= radix;
        digits.insert(digits.begin(),
                      static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10));
    }
    return negative ? "-" + digits : digits;
}

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

double parseHex(std::string_view digits, bool negative) {
    if (digits.empty())
        return std::numeric_limits<double>::quiet_NaN();
    std::uint32_t value = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            return std::numeric_limits<double>::quiet_NaN();
        // Digits beyond the last eight are shifted out, so "0x1FFFFFFFF" also gives -1.
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    // The value is read as a 32-bit signed integer: "0xFFFFFFFF" is -1.
    const double n = static_cast<std::int32_t>(value);
    return negative ? -n : n;
}

} // namespace

double stringToNumber(std::string_view text, int swfVersion) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    text.remove_prefix(i);
    if (text.empty())
        return nan;
    // In earlier versions "0x10" falls through to the decimal rules, which stop at the 'x' and
    // give NaN.
    if (swfVersion >= 6 && text.size() >= 2) {
        bool negative = false;
        std::string_view rest = text;
        if (rest.front() == '-' || rest.front() == '+') {
            negative = rest.front() == '-';
            rest.remove_prefix(1);
        }
        if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))
            return parseHex(rest.substr(2), negative);
    }
    // Decimal: sign, digits, optional fraction, optional exponent; nothing after.
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    const std::size_t digitsStart = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
        ++pos;
    std::size_t digitCount = pos - digitsStart;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        const std::size_t fractionStart = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            ++pos;
        digitCount += pos - fractionStart;
    }
    // Digits on one side of the point are enough: ".5" and "5." are numbers, "." and "-" are not.
    if (digitCount == 0)
        return nan;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t e = pos + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        const std::size_t expStart = e;
        while (e < text.size() && text[e] >= '0' && text[e] <= '9')
            ++e;
        // An exponent without digits is not consumed, so "1e+" fails the check for leftover text.
        if (e > expStart)
            pos = e;
    }
    if (pos != text.size())
        return nan;
    // strtod needs a terminated string, which a view does not promise. Its other forms, such as
    // "inf", were refused above.
    const std::string copy(text);
    return std::strtod(copy.c_str(), nullptr);
}

std::int32_t toInt32(double n) {
    return static_cast<std::int32_t>(toUint32(n));
}

std::uint32_t toUint32(double n) {
    if (!std::isfinite(n))
        return 0;
    // Cutting the fraction first matters for negatives: -0.5 becomes 0, where adding 2^32 to it
    // would end as 4294967295.
    const double truncated = std::trunc(n);
    const double modulo = std::fmod(truncated, 4294967296.0);
    // fmod keeps the sign of its first argument, so -1 is moved up to 4294967295, which toInt32
    // turns back into -1.
    const double positive = modulo < 0 ? modulo + 4294967296.0 : modulo;
    return static_cast<std::uint32_t>(positive);
}

} // namespace swf::avm1
