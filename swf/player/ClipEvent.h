#pragma once
// The events a movie clip answers to: onClipEvent handlers of its placement
// and the on… methods scripts give its object.

#include <cstdint>
#include <string_view>

namespace swf {

// Numbered as the bits of the placement's event flags (the 32-bit form; the
// 16-bit form of older movies holds the first sixteen).
enum class ClipEvent : std::uint8_t {
    Load = 0,
    EnterFrame,
    Unload,
    MouseMove,
    MouseDown,
    MouseUp,
    KeyDown,
    KeyUp,
    Data,
    Initialize,
    Press,
    Release,
    ReleaseOutside,
    RollOver,
    RollOut,
    DragOver,
    DragOut,
    KeyPress,
    Construct,
};

constexpr std::uint32_t clipEventBit(ClipEvent event) {
    return std::uint32_t{1} << static_cast<unsigned>(event);
}

// The method a clip's object is asked for, or empty for events that have
// none (initialize, key press).
std::string_view clipEventMethod(ClipEvent event);

// Which queue an event waits in: initialize events run before constructors,
// constructors before everything else.
enum class ActionPriority : std::uint8_t { Init, Construct, Normal };

ActionPriority priorityOf(ClipEvent event);

} // namespace swf
