#pragma once
// Everything a movie's dictionary can hold under a character id.

#include "swf/format/Bitmap.h"
#include "swf/format/Button.h"
#include "swf/format/EditText.h"
#include "swf/format/Font.h"
#include "swf/format/MorphShape.h"
#include "swf/format/Shape.h"
#include "swf/format/Text.h"
#include "swf/format/Timeline.h"

#include <cstdint>
#include <variant>

namespace swf {

struct Sprite {
    Timeline timeline;
};

// A character this engine keeps only as a name (sounds, video streams, binary
// data): placing it shows nothing, but its id is known.
struct OpaqueCharacter {
    std::uint16_t tagCode = 0;
};

using Character =
    std::variant<Shape, MorphShape, Bitmap, Font, Text, EditText, Button, Sprite, OpaqueCharacter>;

} // namespace swf
