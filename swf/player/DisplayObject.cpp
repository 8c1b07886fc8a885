#include "swf/player/DisplayObject.h"

namespace swf {

void Placement::update(const PlaceObject& place) {
    if (place.characterId)
        characterId = *place.characterId;
    if (place.matrix)
        matrix = *place.matrix;
    if (place.colorTransform)
        colorTransform = *place.colorTransform;
    if (place.ratio) {
        ratio = *place.ratio;
        hasRatio = true;
    }
    if (place.name)
        name = *place.name;
    if (place.clipDepth)
        clipDepth = *place.clipDepth;
    if (place.blendMode)
        blendMode = *place.blendMode;
    if (place.filters)
        filters = *place.filters;
    if (place.visible)
        visible = *place.visible;
}

} // namespace swf
