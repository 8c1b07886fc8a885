#pragma once
// One entry of a display list: a character placed at a depth, with the
// properties its timeline gave it.

#include "swf/format/Character.h"
#include "swf/format/Geometry.h"
#include "swf/format/Timeline.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace swf {

class Clip;

// What a timeline says about one depth, independent of any instance.
struct Placement {
    std::uint16_t characterId = 0;
    Matrix matrix;
    ColorTransform colorTransform;
    std::uint16_t ratio = 0;
    std::string name;
    std::uint16_t clipDepth = 0; // non-zero: a mask over the depths up to this one
    BlendMode blendMode = BlendMode::Normal;
    std::vector<Filter> filters;
    bool visible = true;

    // Takes over the fields `place` carries.
    void update(const PlaceObject& place);
};

struct DisplayObject {
    Placement placement;
    const Character* character = nullptr; // null for an id the dictionary lacks
    std::shared_ptr<Clip> clip;           // sprites only: their own timeline
    std::uint64_t bornAtTick = 0;         // sprites do not advance on the tick they appear
};

using DisplayList = std::map<std::uint16_t, DisplayObject>;

} // namespace swf
