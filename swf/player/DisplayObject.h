#pragma once
// One entry of a display list: a character placed at a depth, with the
// properties its timeline gave it.

#include "swf/format/Character.h"
#include "swf/format/Geometry.h"
#include "swf/format/Timeline.h"
#include "swf/player/ClipCensus.h"
#include "swf/player/ScrollRect.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace swf {

class Clip;
class TextField;
class ScriptBitmap;
struct ButtonInstance;

// Where an object sits in its parent's list. Timelines use 1..65535; scripts
// place objects from 0 up (their depth plus 16384), far past the timelines'.
using Depth = std::int32_t;

// What a timeline says about one depth, independent of any instance.
struct Placement {
    std::uint16_t characterId = 0;
    Matrix matrix;
    ColorTransform colorTransform;
    std::uint16_t ratio = 0;
    bool hasRatio = false; // a ratio was given: it tells instances apart on rewinds
    std::string name;
    std::uint16_t clipDepth = 0; // non-zero: a mask over the depths up to this one
    BlendMode blendMode = BlendMode::Normal;
    std::vector<Filter> filters;
    bool visible = true;
    // Drawn once into a bitmap and from it while only its position changes.
    bool cacheAsBitmap = false;
    // 0xRRGGBB filling the object's box under it.
    std::optional<std::uint32_t> opaqueBackground;

    // Takes over the fields `place` carries.
    void update(const PlaceObject& place);
};

// _xscale, _yscale and _rotation as scripts see them. The matrix alone cannot
// tell a flip from a half turn, so once read or set they are kept beside it.
struct ScaleRotation {
    double xscale = 1.0; // factors, not percentages
    double yscale = 1.0;
    double rotation = 0.0; // degrees
    double skew = 0.0;     // radians from the x axis' turn to the y axis' turn
};

struct DisplayObject {
    Placement placement;
    const Character* character = nullptr; // null for an id the dictionary lacks
    std::shared_ptr<Clip> clip;           // sprites only: their own timeline
    std::shared_ptr<TextField> field;     // edit texts only: their own text
    std::uint64_t bornAtTick = 0;         // sprites do not advance on the tick they appear
    bool placedByScript = false;          // attached, duplicated or created by a script
    bool transformedByScript = false;     // the timeline's moves no longer apply
    // Worked out from the matrix when first asked; valid until it is set anew.
    std::optional<ScaleRotation> scaleRotation;
    // Buttons only: the state they show and how the mouse tracks them.
    std::shared_ptr<ButtonInstance> button;
    // What a script's scrollRect shows of the object; none: all of it.
    std::optional<ScrollRect> scrollRect;
    // Bitmaps a script attached (attachBitmap): the bitmap, shown as it is
    // when drawn, and whether it is smoothed.
    std::shared_ptr<ScriptBitmap> bitmap;
    bool bitmapSmoothing = false;
    // _focusrect of this clip or button (version 6 on); unset: the player's.
    std::optional<bool> focusRect;
    // What the entry holds of its movie's census: an object a script made,
    // and a long instance name.
    CensusCharge madeCharge;
    CensusCharge nameCharge;
};

using DisplayList = std::map<Depth, DisplayObject>;

} // namespace swf
