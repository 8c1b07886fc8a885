#pragma once
// Timelines (the root movie and sprites): frames of control tags.

#include "swf/format/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace swf {

enum class BlendMode : std::uint8_t {
    Normal = 1,
    Layer,
    Multiply,
    Screen,
    Lighten,
    Darken,
    Difference,
    Add,
    Subtract,
    Invert,
    Alpha,
    Erase,
    Overlay,
    HardLight,
};

enum class FilterKind : std::uint8_t {
    DropShadow = 0,
    Blur,
    Glow,
    Bevel,
    GradientGlow,
    Convolution,
    ColorMatrix,
    GradientBevel,
};

// A filter with its fields still in file form (the bytes after the kind).
struct Filter {
    FilterKind kind = FilterKind::Blur;
    std::vector<std::uint8_t> data;
};

struct ClipAction {
    std::uint32_t events = 0; // event flag bits as stored (32-bit form)
    std::uint8_t keyCode = 0;
    std::vector<std::uint8_t> actions;
};

// PlaceObject, PlaceObject2 and PlaceObject3. Absent optionals mean "keep
// what the object at that depth has" when `move` is set.
struct PlaceObject {
    std::uint8_t version = 2; // 1, 2 or 3
    std::uint16_t depth = 0;
    bool move = false;
    std::optional<std::uint16_t> characterId;
    std::optional<Matrix> matrix;
    std::optional<ColorTransform> colorTransform;
    std::optional<std::uint16_t> ratio;
    std::optional<std::string> name;
    std::optional<std::uint16_t> clipDepth;
    std::optional<std::string> className;
    std::optional<BlendMode> blendMode;
    std::optional<std::vector<Filter>> filters;
    std::optional<bool> cacheAsBitmap;
    std::optional<bool> visible;
    std::optional<Rgba> backgroundColor;
    std::vector<ClipAction> clipActions;
};

struct RemoveObject {
    std::uint16_t depth = 0;
    std::optional<std::uint16_t> characterId; // RemoveObject (v1) names it
};

struct DoAction {
    std::vector<std::uint8_t> actions;
};

// Runs once, before the first DoAction of its frame, for `spriteId`.
struct DoInitAction {
    std::uint16_t spriteId = 0;
    std::vector<std::uint8_t> actions;
};

struct SetBackgroundColor {
    Rgba color;
};

struct StartSound {
    std::uint16_t soundId = 0;
};

using ControlTag =
    std::variant<PlaceObject, RemoveObject, DoAction, DoInitAction, SetBackgroundColor, StartSound>;

struct Frame {
    std::vector<ControlTag> tags; // in file order
    std::vector<std::string> labels;
};

struct Timeline {
    std::uint16_t headerFrameCount = 0; // what the header says; trust `frames`
    // One entry per ShowFrame. Control tags after the last ShowFrame form one
    // more frame, flagged by lastFrameUnterminated.
    std::vector<Frame> frames;
    bool lastFrameUnterminated = false;
    bool hasEndTag = false;
    std::uint32_t streamBytes = 0; // a sprite's tags as stored (getBytesTotal)
};

} // namespace swf
