/*
 * Decodes a record's raw filter bytes and blend byte, falling back to no filters and normal
 * blending.
 */
#include "swf/player/ButtonRecordFilters.h"

#include "swf/format/Reader.h"
#include "swf/format/Records.h"

namespace swf {

std::vector<Filter> buttonRecordFilters(const ButtonRecord& record) {
    if (record.filters.empty())
        return {};
    try {
        Reader r(record.filters);
        return readFilterList(r);
    } catch (const ReadError&) {
        return {};
    }
}

BlendMode buttonRecordBlendMode(const ButtonRecord& record) {
    const std::uint8_t mode = record.blendMode;
    // Values 2 to 14 pass through; 0, 1 and 15 all become Normal.
    return mode >= 2 && mode <= 14 ? static_cast<BlendMode>(mode) : BlendMode::Normal;
}

} // namespace swf
