/*
 * Merges a place command into what a depth already holds: a field the command leaves out keeps its
 * earlier value.
 */
#include "swf/player/DisplayObject.h"

namespace swf {

void Placement::update(const PlaceObject& place) {
    if (place.characterId)
        characterId = *place.characterId;
    if (place.matrix)
        matrix = *place.matrix;
    if (place.colorTransform)
        colorTransform = *place.colorTransform;
    // A given ratio of 0 still sets hasRatio, which keeps it apart from no ratio.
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
    if (place.cacheAsBitmap)
        cacheAsBitmap = *place.cacheAsBitmap;
    // Red 0x12, green 0x34 and blue 0x56 become 0x123456.
    if (place.backgroundColor)
        opaqueBackground = std::uint32_t{place.backgroundColor->r} << 16 |
                           std::uint32_t{place.backgroundColor->g} << 8 | place.backgroundColor->b;
}

} // namespace swf
