#pragma once
// Readers of single tags. Each reads the tag body after the character id and
// throws ReadError on data it cannot use.

#include "swf/format/Button.h"
#include "swf/format/EditText.h"
#include "swf/format/Font.h"
#include "swf/format/MorphShape.h"
#include "swf/format/Reader.h"
#include "swf/format/Shape.h"
#include "swf/format/Text.h"
#include "swf/format/Timeline.h"

#include <cstdint>

namespace swf {

Shape readDefineShape(Reader& r, int shapeVersion);
MorphShape readDefineMorphShape(Reader& r, int morphVersion);
Font readDefineFont(Reader& r);
Font readDefineFont2(Reader& r, int fontVersion);                // 2 or 3
void readDefineFontInfo(Reader& r, Font& font, int infoVersion); // after the font id
Text readDefineText(Reader& r, int textVersion);
EditText readDefineEditText(Reader& r);
Button readDefineButton(Reader& r, int buttonVersion);
void readDefineButtonCxform(Reader& r, Button& button); // after the button id
// The whole tag; `swfVersion` picks the width of clip event flags.
PlaceObject readPlaceObject(Reader& r, int placeVersion, int swfVersion);

} // namespace swf
