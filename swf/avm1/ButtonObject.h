#pragma once
// The script object of a placed button (version 6 on): its display
// properties, `enabled` and `trackAsMenu` are computed from the button;
// its on… handlers are ordinary properties the player calls. One object per
// button, made when a script or an event first reaches it.

#include "swf/avm1/Object.h"
#include "swf/player/ClipEvent.h"

#include <memory>

namespace swf {
class Clip;
struct ButtonInstance;
struct DisplayObject;
} // namespace swf

namespace swf::avm1 {

class ButtonObject final : public Object {
  public:
    ButtonObject(Vm& vm, Object* proto, std::weak_ptr<ButtonInstance> button,
                 std::weak_ptr<Clip> parent);
    ~ButtonObject() override;

    bool alive() const { return !button_.expired(); }
    Clip* parent() const { return parent_.lock().get(); }
    // The button's entry in its parent's list, or null once it has left it.
    DisplayObject* entry() const;

    bool getComputed(std::string_view name, Value& out) override;
    bool setComputed(std::string_view name, const Value& value) override;

  private:
    std::weak_ptr<ButtonInstance> button_;
    std::weak_ptr<Clip> parent_;
};

// The object of a button of `parent`, made on first use.
Object* buttonObject(Vm& vm, Clip& parent, const std::shared_ptr<ButtonInstance>& button);

// The object of the button named `name` among `parent`'s children, or null.
Object* buttonNamed(Vm& vm, Clip& parent, std::string_view name);

// removeMovieClip on a button's object: the button leaves its parent's list,
// placed by the timeline or not. False when `object` is no button's.
bool removeButtonByScript(Vm& vm, Object* object);

// Calls the button's method for `event` (onPress, onRollOver, …).
void runButtonEvent(Vm& vm, Clip& parent, const std::shared_ptr<ButtonInstance>& button,
                    ClipEvent event);

} // namespace swf::avm1
