/*
 * Maps letters between upper and lower case by tables of code point ranges, one character to one
 * character. toLowerChar and toUpperChar search the tables in the same order: shifted blocks,
 * alternating blocks, then a list of single letters for their own direction; a code found nowhere
 * comes back unchanged. The text functions decode a string, run one of these two over its
 * characters and encode the result for the same SWF version.
 */
#include "swf/avm1/CaseMapping.h"

#include "swf/avm1/StringUtil.h"

#include <array>

namespace swf::avm1 {

namespace {

// Capitals first..last whose small letters sit `delta` code points higher.
struct ShiftedBlock {
    // Both ends belong to the block, and they bound the capitals; the small letters' range is
    // worked out by adding delta to each end.
    std::uint32_t first;
    std::uint32_t last;
    std::uint32_t delta;
};

// The Greek capitals are split at 0x3A2 because its counterpart 32 higher, 0x3C2, is a small
// letter that kSingleUpper sends to 0x3A3 instead.
constexpr std::array kShiftedBlocks = {
    ShiftedBlock{0x41, 0x5A, 32},   ShiftedBlock{0xC0, 0xD6, 32},
    ShiftedBlock{0xD8, 0xDE, 32},   ShiftedBlock{0x386, 0x386, 38},
    ShiftedBlock{0x388, 0x38A, 37}, ShiftedBlock{0x38C, 0x38C, 64},
    ShiftedBlock{0x38E, 0x38F, 63}, ShiftedBlock{0x391, 0x3A1, 32},
    ShiftedBlock{0x3A3, 0x3AB, 32}, ShiftedBlock{0x400, 0x40F, 80},
    ShiftedBlock{0x410, 0x42F, 32}, ShiftedBlock{0x4C0, 0x4C0, 15},
    ShiftedBlock{0x531, 0x556, 48}, ShiftedBlock{0xFF21, 0xFF3A, 32},
};

// Ranges where capital and small letter alternate, the capital first.
struct AlternatingBlock {
    std::uint32_t first;
    std::uint32_t last;
};

// Case is told by the distance from `first`, not by the code's own parity, so a block may start at
// an odd code: in 0x139..0x148 the capital 0x139 has its small letter at 0x13A.
constexpr std::array kAlternatingBlocks = {
    AlternatingBlock{0x100, 0x12F},   AlternatingBlock{0x132, 0x137},
    AlternatingBlock{0x139, 0x148},   AlternatingBlock{0x14A, 0x177},
    AlternatingBlock{0x179, 0x17E},   AlternatingBlock{0x3D8, 0x3EF},
    AlternatingBlock{0x460, 0x481},   AlternatingBlock{0x48A, 0x4BF},
    AlternatingBlock{0x4C1, 0x4CE},   AlternatingBlock{0x4D0, 0x52F},
    AlternatingBlock{0x1E00, 0x1E95}, AlternatingBlock{0x1EA0, 0x1EFF},
};

// Letters whose other case lies outside the blocks above, one way only.
struct Single {
    std::uint32_t from;
    std::uint32_t to;
};

// 0x178 and 0xFF are a true pair and so stand in both lists. The other entries do not come back:
// 0x131 goes up to 0x49, which goes down to 0x69.
constexpr std::array kSingleLower = {Single{0x130, 0x69}, Single{0x178, 0xFF}};
constexpr std::array kSingleUpper = {Single{0xFF, 0x178}, Single{0x131, 0x49}, Single{0xB5, 0x39C},
                                     Single{0x3C2, 0x3A3}, Single{0x17F, 0x53}};

template <typename Map> std::string mapText(std::string_view s, int swfVersion, Map map) {
    std::vector<std::uint32_t> chars = decodeChars(s, swfVersion);
    for (std::uint32_t& c : chars) {
        // For example 0xFF maps up to 0x178: version 6 takes it, version 5 keeps 0xFF.
        const std::uint32_t mapped = map(c);
        // Before version 6 a string is bytes: a letter whose other case
        // needs more than a byte stays as it is.
        if (swfVersion >= 6 || mapped < 0x100)
            c = mapped;
    }
    return encodeChars(chars, 0, chars.size(), swfVersion);
}

} // namespace

std::uint32_t toLowerChar(std::uint32_t code) {
    if (code < 0x80)
        return code >= 'A' && code <= 'Z' ? code + 32 : code;
    for (const ShiftedBlock& block : kShiftedBlocks)
        if (code >= block.first && code <= block.last)
            return code + block.delta;
    for (const AlternatingBlock& block : kAlternatingBlocks)
        if (code >= block.first && code <= block.last)
            return (code - block.first) % 2 == 0 ? code + 1 : code;
    for (const Single& single : kSingleLower)
        if (code == single.from)
            return single.to;
    return code;
}

std::uint32_t toUpperChar(std::uint32_t code) {
    if (code < 0x80)
        return code >= 'a' && code <= 'z' ? code - 32 : code;
    // Tests the block moved up by delta: 0x3B1 lies in 0x391 + 32 .. 0x3A1 + 32 and gives 0x391.
    for (const ShiftedBlock& block : kShiftedBlocks)
        if (code >= block.first + block.delta && code <= block.last + block.delta)
            return code - block.delta;
    for (const AlternatingBlock& block : kAlternatingBlocks)
        if (code >= block.first && code <= block.last)
            return (code - block.first) % 2 == 1 ? code - 1 : code;
    for (const Single& single : kSingleUpper)
        if (code == single.from)
            return single.to;
    return code;
}

std::string toLowerText(std::string_view s, int swfVersion) {
    return mapText(s, swfVersion, toLowerChar);
}

std::string toUpperText(std::string_view s, int swfVersion) {
    return mapText(s, swfVersion, toUpperChar);
}

} // namespace swf::avm1
