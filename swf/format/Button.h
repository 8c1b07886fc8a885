#pragma once
// Buttons: characters shown per mouse state, and actions run on transitions.

#include "swf/format/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace swf {

enum ButtonState : std::uint8_t {
    kButtonUp = 1,
    kButtonOver = 2,
    kButtonDown = 4,
    kButtonHitTest = 8,
};

struct ButtonRecord {
    std::uint8_t states = 0; // ButtonState bits
    std::uint16_t characterId = 0;
    std::uint16_t depth = 0;
    Matrix matrix;
    ColorTransform colorTransform;
    std::uint8_t blendMode = 0;        // 0 or 1 = normal
    std::vector<std::uint8_t> filters; // raw filter list, when present
};

struct ButtonAction {
    // The condition bits as stored by DefineButton2 (transitions and key
    // code); DefineButton's single action list gets kButtonActionOverDownToOverUp.
    std::uint16_t conditions = 0;
    std::vector<std::uint8_t> actions; // raw action bytes
};

inline constexpr std::uint16_t kButtonActionOverDownToOverUp = 0x0008;

struct Button {
    bool trackAsMenu = false;
    std::vector<ButtonRecord> records;
    std::vector<ButtonAction> actions;
};

} // namespace swf
