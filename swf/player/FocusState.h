#pragma once
// Which object has the keyboard focus, and whether the yellow rectangle
// shows around it. Only the script machine moves the focus
// (swf/avm1/KeyboardFocus.h); the renderer reads it.

#include <functional>
#include <memory>

namespace swf {

class Clip;
class TextField;
struct ButtonInstance;

// A clip, a button or a text field. `clip` is the focused clip itself, or
// the clip the focused button or field is placed in.
struct FocusTarget {
    enum class Kind { None, Clip, Button, Field };
    Kind kind = Kind::None;
    std::weak_ptr<Clip> clip;
    std::weak_ptr<ButtonInstance> button;
    std::weak_ptr<TextField> field;

    // Nothing, or an object that has gone since it took the focus.
    bool empty() const;
    bool sameAs(const FocusTarget& other) const;
};

// The rectangle shows once focus came by the keyboard (or a script moved
// it), and hides when the mouse is used.
enum class FocusHighlight {
    Off,    // nothing focused, or the mouse was used since
    Hidden, // active for keys, but drawn nowhere (_focusrect off, nothing to frame)
    Shown,
};

struct FocusState {
    FocusTarget target;
    FocusHighlight highlight = FocusHighlight::Off;
    // The player rolls the pointer's hover over to an object taking the
    // focus, as the reference player does.
    std::function<void(const FocusTarget&)> hover;
    // While the focus handlers of a move run, the new field has no
    // selection yet: Selection's indices read -1.
    bool moving = false;
};

inline bool FocusTarget::empty() const {
    switch (kind) {
    case Kind::Clip:
        return clip.expired();
    case Kind::Button:
        return clip.expired() || button.expired();
    case Kind::Field:
        return clip.expired() || field.expired();
    case Kind::None:
        break;
    }
    return true;
}

inline bool FocusTarget::sameAs(const FocusTarget& other) const {
    if (empty() || other.empty())
        return empty() && other.empty();
    return kind == other.kind && clip.lock() == other.clip.lock() &&
           button.lock() == other.button.lock() && field.lock() == other.field.lock();
}

} // namespace swf
