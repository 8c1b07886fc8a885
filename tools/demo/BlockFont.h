#pragma once
// A font of block letters on a 5 x 7 grid, embedded in the demo movies so
// their titles look the same on every machine.

#include "swf/format/Font.h"
#include "swf/format/Text.h"

#include <cstdint>
#include <string_view>

namespace glimmer::demo {

// Upper-case letters, digits, the space and a few marks.
swf::Font blockFont();

// One line of `text` in the block font defined as `fontId`, its letters
// `capHeight` pixels high, the first one starting at (x, baseline).
// Characters the font lacks are left out.
swf::Text blockText(const swf::Font& font, std::uint16_t fontId, std::string_view text,
                    double capHeight, swf::Rgba color, double x = 0.0, double baseline = 0.0);

// Width in pixels of `text` at `capHeight`.
double blockTextWidth(std::string_view text, double capHeight);

} // namespace glimmer::demo
