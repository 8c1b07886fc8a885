/*
 * Converts between text and numbers without shared state: LeadingNumber gathers digits in 64 bits
 * and clamps to 32 bits at the end, and FrameText pads with zeros.
 */
#include "forms/ConfigNumbers.h"

#include <cstdio>
#include <limits>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::int32_t LeadingNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // Accumulated toward the sign so that the most negative value fits.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        // Growth stops once the limit is passed, while further digits are still consumed. The
        // largest value multiplied is 2147483648, so the 64-bit product cannot overflow.
        if (magnitude <= kLimit) {
            magnitude = magnitude * 10 + (text[at] - '0');
        }
    }
    if (negative) {
        // "-2147483648" reaches the limit exactly and returns the minimum directly; "2147483648"
        // becomes 2147483647 below.
        return magnitude >= kLimit ? std::numeric_limits<std::int32_t>::min()
                                   : static_cast<std::int32_t>(-magnitude);
    }
    return magnitude >= kLimit ? std::numeric_limits<std::int32_t>::max()
                               : static_cast<std::int32_t>(magnitude);
}

std::string FrameText(int frame) {
    // Room for a sign, ten digits and the terminator; 42 gives "000042".
    char text[16];
    std::snprintf(text, sizeof text, "%06d", frame);
    return text;
}
