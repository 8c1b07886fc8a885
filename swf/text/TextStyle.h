#pragma once
// How one character of a text field looks, and how the paragraph it opens is
// laid out: the properties a TextFormat carries. Sizes are in twips.

#include "swf/format/EditText.h"
#include "swf/format/Geometry.h"

#include <string>
#include <vector>

namespace swf::text {

struct TextStyle {
    // Character formatting.
    std::string font = "Times New Roman";
    Twips size = 12 * kTwipsPerPixel;
    Rgba color{0, 0, 0, 255};
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string url;
    std::string target;
    Twips letterSpacing = 0;
    bool kerning = false;
    // Paragraph formatting: the first character of a paragraph decides.
    TextAlign align = TextAlign::Left;
    Twips leftMargin = 0;
    Twips rightMargin = 0;
    Twips indent = 0;
    Twips leading = 0;
    Twips blockIndent = 0;
    bool bullet = false;
    std::vector<Twips> tabStops;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

} // namespace swf::text
