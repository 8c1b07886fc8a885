/*
 * Converts between script strings and character codes, and decodes percent escapes. Before version
 * 6 a character is one byte; from 6 on strings are UTF-8. The length, substring and first-code
 * functions decode to a list of codes first, so their positions count characters rather than
 * bytes.
 */
#include "swf/avm1/StringUtil.h"

#include <algorithm>
#include <cmath>

namespace swf::avm1 {

// The lead byte carries the top bits and each following byte six more: 0xE9 becomes C3 A9. Codes
// above 0x10FFFF are written as 0x10FFFF.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        code = std::min<std::uint32_t>(code, 0x10FFFF);
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Malformed UTF-8 is not rejected: a byte that starts no complete sequence becomes a character
// with that byte's value, so decoding always moves forward.
std::vector<std::uint32_t> decodeChars(std::string_view s, int swfVersion) {
    std::vector<std::uint32_t> chars;
    chars.reserve(s.size());
    if (swfVersion < 6) {
        for (unsigned char c : s)
            chars.push_back(c);
        return chars;
    }
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (lead >= 0x80 && lead < 0xC0)
            extra = 0; // a stray continuation byte counts as itself
        // A sequence cut off by the end of the string is not read past it; its lead byte stands
        // alone.
        if (extra && i + static_cast<std::size_t>(extra) >= s.size())
            extra = 0;
        // The mask drops the length marker of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three following bytes. For C3 A9 this leaves 3, and the loop makes it 0xE9.
        std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            chars.push_back(lead);
            // Only the lead is consumed, so the byte that broke the sequence is decoded afresh as
            // a possible lead.
            ++i;
            continue;
        }
        chars.push_back(code);
        i += 1 + static_cast<std::size_t>(extra);
    }
    return chars;
}

std::string encodeChars(const std::vector<std::uint32_t>& chars, std::size_t begin, std::size_t end,
                        int swfVersion) {
    std::string out;
    // An end beyond the list is cut back, and a begin at or past it gives an empty string.
    end = std::min(end, chars.size());
    for (std::size_t i = begin; i < end; ++i) {
        if (swfVersion < 6)
            out += static_cast<char>(chars[i]);
        else
            appendUtf8(out, chars[i]);
    }
    return out;
}

std::size_t utf8Length(std::string_view s, int swfVersion) {
    if (swfVersion < 6)
        return s.size();
    return decodeChars(s, swfVersion).size();
}

// For "hello" with index 2 and count 3, first is 1, four characters are available and the result
// is "ell".
std::string substringOneBased(std::string_view s, double index, double count, int swfVersion) {
    const std::vector<std::uint32_t> chars = decodeChars(s, swfVersion);
    if (std::isnan(index))
        index = 0;
    if (std::isnan(count))
        count = 0;
    // Indices below 1 read from the start; negative counts read to the end.
    const double first = std::max(0.0, std::trunc(index) - 1);
    if (first >= static_cast<double>(chars.size()))
        return {};
    const double available = static_cast<double>(chars.size()) - first;
    const double length = count < 0 ? available : std::min(std::trunc(count), available);
    // Both numbers are now within the string, so the conversions are defined even when a script
    // passed infinity or a huge count.
    const auto begin = static_cast<std::size_t>(first);
    return encodeChars(chars, begin, begin + static_cast<std::size_t>(length), swfVersion);
}

std::uint32_t firstCharCode(std::string_view s, int swfVersion) {
    // Four bytes hold the longest sequence, so the rest of a long string need not be decoded.
    const std::vector<std::uint32_t> chars = decodeChars(s.substr(0, 4), swfVersion);
    return chars.empty() ? 0 : chars.front();
}

// Code 0 gives an empty string, and higher bits are dropped: 321 before version 6 keeps its low
// byte, 65, and gives "A".
std::string charFromCode(std::uint32_t code, int swfVersion) {
    std::string out;
    if (code == 0)
        return out;
    if (swfVersion < 6)
        out += static_cast<char>(code & 0xFF);
    else
        appendUtf8(out, code & 0xFFFF);
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (plusIsSpace && text[i] == '+') {
            // The byte is appended as it is, so "+" becomes a space only for callers that ask for
            // it.
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            // Skips the two digits, and the loop steps over the last position itself. "%41" gives
            // "A", while an incomplete or non-hex escape such as "%4" is copied unchanged.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace swf::avm1
