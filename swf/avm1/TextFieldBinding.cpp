#include "swf/avm1/TextFieldBinding.h"

#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/VariablePath.h"
#include "swf/avm1/Vm.h"
#include "swf/player/Clip.h"
#include "swf/player/RunContext.h"
#include "swf/player/TextField.h"

namespace swf::avm1 {

namespace {

// The text a value shows; a script error while converting shows nothing new.
std::optional<std::string> shownText(Vm& vm, const Value& value) {
    try {
        return vm.toString(value);
    } catch (const ScriptThrow&) {
        return std::nullopt;
    } catch (const ScriptAbort&) {
        return std::nullopt;
    }
}

void bindNow(Vm& vm, Clip& parent, TextField& field) {
    const std::string& path = field.settings().variable;
    if (path.empty())
        return;
    const VariableSlot slot = resolveVariablePath(vm, vm.clipObject(parent), path);
    if (!slot.holder || slot.name.empty())
        return;
    // Only clips tell their fields when a variable changes: a field bound to
    // a plain object's property shows what it found there until the path
    // leads to another object.
    const bool sameHolder = field.boundValue() && field.boundHolder() == slot.holder;
    if (sameHolder && !clipOf(Value(slot.holder)))
        return;
    field.setBoundHolder(slot.holder);
    const Value value = slot.holder->get(slot.name);
    if (value.isUndefined()) {
        // A tag without a text leaves the variable undefined.
        if (!field.boundValue() && (field.tagText() || !field.fromTag())) {
            field.restoreTagText();
            const std::string text = !field.settings().html ? field.text()
                                     : field.tagText()      ? *field.tagText()
                                                            : field.htmlText();
            slot.holder->set(slot.name, Value(text));
            field.setBoundValue(text);
        }
        return;
    }
    const auto text = shownText(vm, value);
    if (!text || (field.boundValue() && *field.boundValue() == *text))
        return;
    field.setBoundValue(*text);
    if (field.settings().html)
        field.setHtmlText(*text);
    else
        field.setText(*text);
}

} // namespace

// Scripts that read a field bind it first: what it shows may change then.
void bindTextField(Vm& vm, Clip& parent, TextField& field) {
    const std::uint64_t before = field.version();
    bindNow(vm, parent, field);
    if (field.version() != before)
        if (RunContext* ctx = vm.runContext())
            ctx->changed = true;
}

void storeTextFieldVariable(Vm& vm, Clip& parent, TextField& field) {
    const std::string& path = field.settings().variable;
    if (path.empty())
        return;
    const VariableSlot slot = resolveVariablePath(vm, vm.clipObject(parent), path);
    if (!slot.holder || slot.name.empty())
        return;
    const std::string text = field.settings().html ? field.htmlText() : field.text();
    field.setBoundValue(text);
    slot.holder->set(slot.name, Value(text));
}

} // namespace swf::avm1
