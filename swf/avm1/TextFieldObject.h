#pragma once
// The script object of a text field: text, formats, box and display
// properties are computed from the field; everything else is an ordinary
// property. One object per field, made when a script first reaches it.

#include "swf/avm1/Object.h"

#include <memory>

namespace swf {
class Clip;
class TextField;
struct DisplayObject;
} // namespace swf

namespace swf::avm1 {

class TextFieldObject final : public Object {
  public:
    TextFieldObject(Vm& vm, Object* proto, std::weak_ptr<TextField> field,
                    std::weak_ptr<Clip> parent);
    ~TextFieldObject() override;

    // Null once the field is gone.
    TextField* field() const { return field_.lock().get(); }
    std::shared_ptr<TextField> sharedField() const { return field_.lock(); }
    Clip* parent() const { return parent_.lock().get(); }
    // The field's entry in its parent's list, or null once it has left it.
    DisplayObject* entry() const;

    bool getComputed(std::string_view name, Value& out) override;
    bool setComputed(std::string_view name, const Value& value) override;
    void traceExtra(Heap& heap) override;

    // Text a script or the user set goes to the bound variable too.
    void textChanged();

  private:
    bool getDisplay(std::string_view name, Value& out);
    bool setDisplay(std::string_view name, const Value& value);

    std::weak_ptr<TextField> field_;
    std::weak_ptr<Clip> parent_;
    Object* styleSheet_ = nullptr; // what scripts gave as the field's styleSheet
};

// The object of a field of `parent`, made on first use.
Object* textFieldObject(Vm& vm, Clip& parent, const std::shared_ptr<TextField>& field);
// The field behind a value, if it is a live text field object.
TextField* textFieldOf(const Value& value);
// The user typed into `field` of `parent`: its variable takes the text, and
// its onChanged handler runs with the field.
void textFieldEditedByUser(Vm& vm, Clip& parent, const std::shared_ptr<TextField>& field);
// Runs `event` (onChanged, onScroller) of a field's object and of its
// listeners, with the field as the argument.
void tellFieldListeners(Vm& vm, Object& field, std::string_view event);
// True when `object` is a text field object: the field then leaves its
// parent's list, wherever the timeline or a script put it.
bool removeTextFieldByScript(Vm& vm, Object* object);

} // namespace swf::avm1
