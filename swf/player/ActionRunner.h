#pragma once
// Runs the action bytes of a frame against the clip they belong to, and the
// events of clips. The player only knows this interface, so a full script
// machine can replace the timeline-only runner without touching the
// timelines.

#include "swf/player/ClipEvent.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace swf {

class Clip;
class TextField;
struct ButtonInstance;
struct RunContext;

class ActionRunner {
  public:
    virtual ~ActionRunner() = default;
    virtual void run(std::span<const std::uint8_t> actions, Clip& clip, RunContext& ctx) = 0;

    // The clip's handlers of `event`: its placement's onClipEvent blocks and
    // the matching method of its object. Without scripts there are none.
    virtual void runEvent(Clip& /*clip*/, ClipEvent /*event*/, RunContext& /*ctx*/) {}

    // Whether the clip's object answers to `method` (its own or inherited).
    virtual bool hasMethod(Clip& /*clip*/, std::string_view /*method*/) { return false; }

    // A field of `parent` bound to a variable: shows the variable's value,
    // or, when the variable is undefined, writes the field's text into it.
    virtual void bindTextField(Clip& /*parent*/, TextField& /*field*/, RunContext& /*ctx*/) {}

    // The method of a button's object for `event` (onPress, …); `parent` is
    // the clip the button is placed in.
    virtual void runButtonEvent(Clip& /*parent*/, const std::shared_ptr<ButtonInstance>& /*button*/,
                                ClipEvent /*event*/, RunContext& /*ctx*/) {}

    // How a clip acting as a button takes the mouse, as its object says:
    // whether it is enabled, and the clip whose shapes it is hit on.
    struct MouseSettings {
        bool enabled = true;
        Clip* hitArea = nullptr; // null: its own shapes
    };
    virtual MouseSettings mouseSettingsOf(Clip& /*clip*/) { return {}; }
};

} // namespace swf
