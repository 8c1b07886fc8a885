/*
 * Reads button definitions: a list of character records closed by a zero byte, followed by
 * actions. Version 1 has a single action block running to the end of the data, whereas later
 * versions add a menu flag, an offset to the actions and a chain of conditional action records. A
 * separate reader later replaces the colour transforms of a button that has already been read.
 */
#include "swf/format/Records.h"
#include "swf/format/TagReaders.h"

namespace swf {

namespace {

// One record; returns false at the end marker.
bool readButtonRecord(Reader& r, int buttonVersion, Button& button) {
    const std::uint8_t flags = r.u8();
    if (flags == 0) {
        return false;
    }
    ButtonRecord record;
    record.states = flags & 0x0F;
    const bool hasFilters = (flags & 0x10) != 0;
    const bool hasBlendMode = (flags & 0x20) != 0;
    record.characterId = r.u16();
    record.depth = r.u16();
    record.matrix = readMatrix(r);
    if (buttonVersion >= 2) {
        record.colorTransform = readColorTransform(r, true);
        if (hasFilters) {
            // Kept as bytes: the count, then each filter.
            Reader peek = r;
            // Parsing the copy finds where the list ends; r itself has not moved, so the
            // difference in positions is the list's length in bytes.
            readFilterList(peek);
            const auto raw = r.bytes(peek.position() - r.position());
            record.filters.assign(raw.begin(), raw.end());
        }
        if (hasBlendMode) {
            record.blendMode = r.u8();
        }
    }
    button.records.push_back(std::move(record));
    return true;
}

std::vector<std::uint8_t> toVector(std::span<const std::uint8_t> s) {
    return {s.begin(), s.end()};
}

// The size counts its own two bytes and the two condition bytes, so a size of 10 leaves 6 bytes of
// actions. A size of 0 marks the last record, which takes everything left. A size running past the
// end is cut to what remains.
void readConditionActions(Reader& r, Button& button) {
    while (!r.atEnd()) {
        const std::uint16_t size = r.u16();
        ButtonAction action;
        action.conditions = r.u16();
        if (size == 0) {
            action.actions = toVector(r.rest());
        } else {
            if (size < 4) {
                throw ReadError("button action record shorter than its header");
            }
            action.actions = toVector(r.bytes(std::min<std::size_t>(size - 4u, r.remaining())));
        }
        button.actions.push_back(std::move(action));
        if (size == 0) {
            break;
        }
    }
}

} // namespace

Button readDefineButton(Reader& r, int buttonVersion) {
    Button button;
    if (buttonVersion < 2) {
        while (readButtonRecord(r, buttonVersion, button)) {
        }
        ButtonAction action;
        action.conditions = kButtonActionOverDownToOverUp;
        action.actions = toVector(r.rest());
        button.actions.push_back(std::move(action));
        return button;
    }
    button.trackAsMenu = (r.u8() & 0x01) != 0;
    const std::uint16_t actionOffset = r.u16();
    const std::size_t recordsStart = r.position();
    while (readButtonRecord(r, buttonVersion, button)) {
    }
    if (actionOffset != 0) {
        // The offset counts from its own two-byte field, hence the minus 2: with records starting
        // at position 5, an offset of 20 leads to 23.
        const std::size_t actionsAt = recordsStart - 2 + actionOffset;
        // The first test keeps the unsigned subtraction from wrapping. If the offset points
        // backwards or past the end, reading goes on right after the records.
        if (actionsAt >= r.position() && actionsAt - r.position() <= r.remaining()) {
            r.skip(actionsAt - r.position());
        }
        readConditionActions(r, button);
    }
    return button;
}

void readDefineButtonCxform(Reader& r, Button& button) {
    const ColorTransform t = readColorTransform(r, false);
    for (auto& record : button.records) {
        record.colorTransform = t;
    }
}

} // namespace swf
