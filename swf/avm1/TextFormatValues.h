#pragma once
// Text formats as scripts read them: pixels for twips, 0xRRGGBB numbers for
// colours, lower-case names for alignments.

#include "swf/format/EditText.h"
#include "swf/format/Geometry.h"

namespace swf::avm1 {

inline double pixelsOfTwips(double twips) {
    return twips / kTwipsPerPixel;
}

inline double colorNumber(Rgba c) {
    return static_cast<double>((c.r << 16) | (c.g << 8) | c.b);
}

inline const char* alignScriptName(TextAlign align) {
    switch (align) {
    case TextAlign::Right:
        return "right";
    case TextAlign::Center:
        return "center";
    case TextAlign::Justify:
        return "justify";
    case TextAlign::Left:
        break;
    }
    return "left";
}

} // namespace swf::avm1
