#pragma once
// Values HTML attributes and style sheet declarations share: a number at the
// start of a value, pixels as twips, hex colours and alignment names.

#include "swf/format/EditText.h"
#include "swf/format/Geometry.h"
#include "swf/text/Ascii.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace swf::text {

// The number a value starts with, after spaces and a '+': "12px" is 12.
inline std::optional<double> leadingNumber(std::string_view s) {
    while (!s.empty() && isAsciiSpace(s.front()))
        s.remove_prefix(1);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end == s.data() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Pixels as twips, held where a field's twips still fit.
inline Twips pixelsToTwips(double px) {
    return static_cast<Twips>(std::clamp(px, -100000.0, 100000.0) * kTwipsPerPixel);
}

// RRGGBB in hex digits, as many as there are.
inline std::optional<Rgba> hexColor(std::string_view digits) {
    std::uint32_t rgb = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), rgb, 16);
    if (ec != std::errc() || end == digits.data())
        return std::nullopt;
    return Rgba{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), 255};
}

// "left", "right", "center" or "justify" in any case.
inline std::optional<TextAlign> alignNamed(std::string_view name) {
    const std::string word = asciiLower(name);
    if (word == "left")
        return TextAlign::Left;
    if (word == "right")
        return TextAlign::Right;
    if (word == "center")
        return TextAlign::Center;
    if (word == "justify")
        return TextAlign::Justify;
    return std::nullopt;
}

} // namespace swf::text
