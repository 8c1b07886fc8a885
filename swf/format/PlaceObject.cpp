/*
 * Decodes tag bodies that put a character on the display list or change one there. Version 1 has a
 * fixed layout; later versions start with flag bytes whose bits mostly announce optional fields.
 * The fields carry no labels, so they must be consumed in exactly the order written here: one
 * skipped or swapped read shifts everything after it.
 */
#include "swf/format/Records.h"
#include "swf/format/TagReaders.h"

namespace swf {

namespace {

constexpr std::uint32_t kClipEventKeyPress = 0x00020000;

// Reads records until zero flags or the end of the data. Flags take four bytes from version 6 on
// and two before.
std::vector<ClipAction> readClipActions(Reader& r, int swfVersion) {
    const bool wideFlags = swfVersion >= 6;
    // Some movies end the list with a two-byte zero even when flags are four
    // bytes wide; a short read at the end is taken as that end marker.
    auto readFlags = [&]() -> std::uint32_t {
        if (wideFlags && r.remaining() >= 4) {
            return r.u32();
        }
        return r.remaining() >= 2 ? r.u16() : 0;
    };
    r.u16();     // reserved
    readFlags(); // union of all events
    std::vector<ClipAction> actions;
    while (!r.atEnd()) {
        ClipAction action;
        action.events = readFlags();
        if (action.events == 0) {
            break;
        }
        std::size_t size = r.u32();
        // The stored size counts the key byte, so it is taken off before the actions are copied:
        // size 10 gives one key code and 9 action bytes.
        if ((action.events & kClipEventKeyPress) != 0 && size > 0) {
            action.keyCode = r.u8();
            --size;
        }
        // Clamped so that a size running past the tag keeps the bytes there are instead of
        // throwing.
        const auto bytes = r.bytes(std::min(size, r.remaining()));
        action.actions.assign(bytes.begin(), bytes.end());
        actions.push_back(std::move(action));
    }
    return actions;
}

PlaceObject readPlaceObject1(Reader& r) {
    PlaceObject p;
    p.version = 1;
    p.characterId = r.u16();
    p.depth = r.u16();
    p.matrix = readMatrix(r);
    // Version 1 has no flag for the color transform; leftover bytes are the only sign of it.
    if (!r.atEnd()) {
        p.colorTransform = readColorTransform(r, false);
    }
    return p;
}

} // namespace

PlaceObject readPlaceObject(Reader& r, int placeVersion, int swfVersion) {
    if (placeVersion == 1) {
        return readPlaceObject1(r);
    }
    PlaceObject p;
    p.version = static_cast<std::uint8_t>(placeVersion);
    const std::uint8_t flags = r.u8();
    // Stays 0 for version 2, which switches off the fields tested through flags2 below.
    const std::uint8_t flags2 = placeVersion >= 3 ? r.u8() : 0;
    const bool hasClipActions = (flags & 0x80) != 0;
    const bool hasCharacter = (flags & 0x02) != 0;
    p.move = (flags & 0x01) != 0;
    const bool hasImage = (flags2 & 0x10) != 0;
    const bool hasClassName = (flags2 & 0x08) != 0;
    p.depth = r.u16();
    // The class name also appears when the image flag is set without a
    // character, whatever the class name flag says.
    if (hasClassName || (hasImage && !hasCharacter)) {
        p.className = r.string();
    }
    if (hasCharacter) {
        p.characterId = r.u16();
    }
    if ((flags & 0x04) != 0) {
        p.matrix = readMatrix(r);
    }
    if ((flags & 0x08) != 0) {
        p.colorTransform = readColorTransform(r, true);
    }
    if ((flags & 0x10) != 0) {
        p.ratio = r.u16();
    }
    if ((flags & 0x20) != 0) {
        p.name = r.string();
    }
    if ((flags & 0x40) != 0) {
        p.clipDepth = r.u16();
    }
    if ((flags2 & 0x01) != 0) {
        p.filters = readFilterList(r);
    }
    if ((flags2 & 0x02) != 0) {
        const std::uint8_t mode = r.u8();
        // 0, 1 and values above 14 all become Normal, so the cast only sees 2 to 14.
        p.blendMode = mode >= 2 && mode <= 14 ? static_cast<BlendMode>(mode) : BlendMode::Normal;
    }
    if ((flags2 & 0x04) != 0) {
        p.cacheAsBitmap = r.atEnd() ? true : r.u8() != 0;
    }
    if ((flags2 & 0x20) != 0) {
        p.visible = r.u8() != 0;
    }
    if ((flags2 & 0x40) != 0) {
        p.backgroundColor = readRgba(r);
    }
    if (hasClipActions) {
        p.clipActions = readClipActions(r, swfVersion);
    }
    return p;
}

} // namespace swf
