/*
 * Turns the raw text of a settings value into a string, an integer or a boolean. Integer text goes
 * either to the unsigned "0x" form or to the signed form, and both share one hex digit parser. A
 * failed parse travels up as an empty optional until IniIntegerOr replaces it with the caller's
 * fallback, and booleans are read through that same path. No state is kept between calls.
 */
#include "settings/IniValueRules.h"

#include <limits>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<unsigned> HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return std::nullopt;
}

// Hex digits fill all 32 bits, so "$FFFFFFFF" is -1; more than 32 bits is no number.
std::optional<std::uint32_t> ParseHexDigits(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : digits) {
        auto digit = HexDigitValue(c);
        if (!digit) {
            return std::nullopt;
        }
        value = value * 16 + *digit;
        // Testing after every digit keeps value below 2^32 before the next multiplication, so the
        // 64-bit sum cannot wrap however long the text is. Leading zeros cost nothing.
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(value);
}

// Decimal digits as a magnitude that still fits a negative 32-bit value.
std::optional<std::uint64_t> ParseDecimalDigits(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    // One more than the largest positive value, so that "-2147483648" gets through.
    // ParseSignedNumber turns the same magnitude away when there is no minus sign.
    constexpr std::uint64_t limit = std::uint64_t{1} << 31;
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    return value;
}

// Subtracts in unsigned arithmetic, which wraps where a signed negation would overflow: 2147483648
// becomes -2147483648, and the bits of "-$FFFFFFFF" become 1.
std::int32_t Negated(std::uint32_t bits) {
    return static_cast<std::int32_t>(0u - bits);
}

std::optional<std::int32_t> ParseSignedNumber(std::string_view text) {
    // Only leading blanks are skipped. A trailing one reaches the digit parser and fails, so " 12"
    // is 12 but "12 " is no number.
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '$') {
        auto bits = ParseHexDigits(text.substr(1));
        if (!bits) {
            return std::nullopt;
        }
        return negative ? Negated(*bits) : static_cast<std::int32_t>(*bits);
    }
    auto magnitude = ParseDecimalDigits(text);
    if (!magnitude) {
        return std::nullopt;
    }
    if (negative) {
        return Negated(static_cast<std::uint32_t>(*magnitude));
    }
    if (*magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*magnitude);
}

bool HasHexPrefix(std::string_view text) {
    // A bare "0x" is not a prefix; it goes on to the decimal parser, which stops at the "x". The
    // test allows no blank or sign in front, so "-0x10" is no number either.
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

} // namespace

std::string IniStringValue(std::string_view rawValue) {
    std::string_view value = TrimBlanks(rawValue);
    // The size test keeps a single quote character from serving as both ends. Blanks inside the
    // quotes survive, because trimming is already done.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value.substr(0, MaxIniStringLength));
}

std::optional<std::int32_t> ParseIniInteger(std::string_view value) {
    if (HasHexPrefix(value)) {
        auto bits = ParseHexDigits(value.substr(2));
        if (!bits) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(*bits);
    }
    return ParseSignedNumber(value);
}

std::int32_t IniIntegerOr(std::string_view value, std::int32_t fallback) {
    return ParseIniInteger(value).value_or(fallback);
}

bool IniBoolOr(std::string_view value, bool fallback) {
    // The fallback travels as 1 or 0 and comes back unchanged when the text is no number: "2" is
    // true, while "yes" gives the fallback.
    return IniIntegerOr(value, fallback ? 1 : 0) != 0;
}
