#pragma once
// A dynamic or input text field, as defined (its text may change at run time).

#include "swf/format/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace swf {

enum class TextAlign : std::uint8_t { Left, Right, Center, Justify };

struct EditText {
    Rect bounds;
    bool wordWrap = false;
    bool multiline = false;
    bool password = false;
    bool readOnly = false;
    bool autoSize = false;
    bool noSelect = false;
    bool border = false;
    bool wasStatic = false;
    bool html = false;
    bool useOutlines = false;
    std::optional<std::uint16_t> fontId;
    std::string fontClass;
    Twips fontHeight = 0;
    std::optional<Rgba> color;
    std::optional<std::uint16_t> maxLength;
    TextAlign align = TextAlign::Left;
    Twips leftMargin = 0;
    Twips rightMargin = 0;
    Twips indent = 0;
    Twips leading = 0;
    std::string variableName;
    bool hasText = false; // the tag carries a text, perhaps an empty one
    std::string initialText;
};

} // namespace swf
