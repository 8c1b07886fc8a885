#pragma once
// The mouse's dealings with buttons: which button, or clip acting as one,
// lies under the pointer, and the state machine that turns the pointer's
// moves and the mouse button into a button's transitions, their actions and
// their events.

#include "swf/format/Geometry.h"
#include "swf/player/ClipEvent.h"
#include "swf/player/DisplayObject.h"

#include <cstdint>
#include <memory>

namespace swf {

class Clip;
struct Button;
struct ButtonInstance;
struct RunContext;

// A transition of a button's states, numbered as the condition bits of
// DefineButton2 actions.
enum ButtonTransition : std::uint16_t {
    kIdleToOverUp = 0x0001,      // roll over
    kOverUpToIdle = 0x0002,      // roll out
    kOverUpToOverDown = 0x0004,  // press
    kOverDownToOverUp = 0x0008,  // release
    kOverDownToOutDown = 0x0010, // drag out
    kOutDownToOverDown = 0x0020, // drag over
    kOutDownToIdle = 0x0040,     // release outside
    kIdleToOverDown = 0x0080,    // drag over, tracked as a menu item
    kOverDownToIdle = 0x0100,    // drag out, tracked as a menu item
};

// The key a condition word waits for: 0 for none, 1–19 for the special
// keys, the character's code from 32 on.
constexpr int keyPressOf(std::uint16_t conditions) {
    return conditions >> 9;
}

// The key press code buttons wait for when the host reports `keyCode`
// typing `charCode`; 0 when no button can wait for that key.
int keyPressCodeOf(int keyCode, std::uint32_t charCode);

// The event a clip acting as a button (or a button's script object) gets.
ClipEvent clipEventOf(ButtonTransition transition);

// A button under the mouse: a placed button of `clip`, or `clip` itself
// when it acts as a button. A button is known by where it sits and what it
// shows, so one the timeline takes off and places again at once (a loop
// back) goes on being tracked.
struct MouseTarget {
    std::weak_ptr<Clip> clip;
    std::weak_ptr<ButtonInstance> button;
    const Button* definition = nullptr; // null for a clip
    Depth depth = 0;

    bool empty() const;
    // The button now at the target's place, or null for a clip or a button gone.
    std::shared_ptr<ButtonInstance> liveButton() const;
    bool sameAs(const MouseTarget& other) const;
    // A button with `enabled` off, or a clip whose script turned it off.
    bool disabled(RunContext& ctx) const;
};

// The topmost button or clip acting as one under the stage point (twips).
MouseTarget mouseTargetAt(Clip& root, Point onStage, RunContext& ctx);

// Whether a clip answers to the mouse as a button does: it has on(press)
// and kin among its clip actions, or (from version 6) onPress and kin
// among its object's methods.
bool actsAsButton(Clip& clip, RunContext& ctx);

class ButtonTracker {
  public:
    // The pointer is where ctx.settings.mouse says. Also called after every
    // frame, so buttons that move, show or hide under a still pointer roll
    // over and out.
    void pointerMoved(Clip& root, RunContext& ctx);
    void mousePressed(Clip& root, RunContext& ctx);
    void mouseReleased(Clip& root, RunContext& ctx);
    // Buttons and clip actions waiting for this key press code run; false
    // when none waits for it.
    static bool keyPressed(Clip& root, int keyPressCode, RunContext& ctx);
    // Focus moved by the keyboard or a script takes the hover with it: what
    // the pointer was over rolls out and `now` (empty: nothing) rolls over,
    // even when it is the same object again.
    void hoverByKeyboard(const MouseTarget& now, RunContext& ctx);
    // Enter or Space on a focused button: pressed and released at once.
    void pressByKeyboard(const MouseTarget& target, RunContext& ctx);

  private:
    void transition(const MouseTarget& target, ButtonTransition transition, RunContext& ctx);
    void trackWhileDown(const MouseTarget& now, RunContext& ctx);

    MouseTarget hovered_;
    MouseTarget pressed_;
    bool down_ = false;
    // A hover the keyboard gave stays until the pointer moves or presses.
    bool keyboardHover_ = false;
    Point keyboardHoverAt_;
};

} // namespace swf
