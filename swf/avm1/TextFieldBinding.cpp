#include "swf/avm1/TextFieldBinding.h"

#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/Vm.h"
#include "swf/player/Clip.h"
#include "swf/player/TextField.h"

namespace swf::avm1 {

namespace {

struct VariableSlot {
    Object* holder = nullptr;
    std::string_view name;
};

Object* parentOf(Vm& vm, Object* object) {
    Clip* clip = clipOf(Value(object));
    return clip && clip->parent() ? vm.clipObject(*clip->parent()) : nullptr;
}

// One step of a path: the special names first, then a property.
Object* step(Vm& vm, Object* from, std::string_view segment) {
    if (vm.namesEqual(segment, "_root") || vm.namesEqual(segment, "_level0"))
        return vm.root() ? vm.clipObject(*vm.root()) : nullptr;
    if (vm.namesEqual(segment, "_global"))
        return vm.global();
    if (vm.namesEqual(segment, "this"))
        return from;
    if (vm.namesEqual(segment, "_parent") || segment == "..")
        return parentOf(vm, from);
    const Value next = from->get(segment);
    return next.isObject() ? next.object() : nullptr;
}

// Splits "a.b:c" into the object of "a.b" (from `start`) and "c".
VariableSlot resolve(Vm& vm, Object* start, std::string_view path) {
    const std::size_t split = path.find_last_of(".:/");
    if (split == std::string_view::npos)
        return {start, path};
    Object* holder = start;
    std::string_view prefix = path.substr(0, split);
    if (!prefix.empty() && prefix.front() == '/') {
        holder = vm.root() ? vm.clipObject(*vm.root()) : nullptr;
        prefix.remove_prefix(1);
    } else if (prefix.empty() && path.front() == '/') {
        holder = vm.root() ? vm.clipObject(*vm.root()) : nullptr;
    }
    while (holder && !prefix.empty()) {
        const std::size_t end = std::min(prefix.find_first_of(".:/"), prefix.size());
        const std::string_view segment = prefix.substr(0, end);
        if (!segment.empty())
            holder = step(vm, holder, segment);
        prefix.remove_prefix(std::min(end + 1, prefix.size()));
    }
    return {holder, path.substr(split + 1)};
}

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

} // namespace

void bindTextField(Vm& vm, Clip& parent, TextField& field) {
    const std::string& path = field.settings().variable;
    if (path.empty())
        return;
    const VariableSlot slot = resolve(vm, vm.clipObject(parent), path);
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

void storeTextFieldVariable(Vm& vm, Clip& parent, TextField& field) {
    const std::string& path = field.settings().variable;
    if (path.empty())
        return;
    const VariableSlot slot = resolve(vm, vm.clipObject(parent), path);
    if (!slot.holder || slot.name.empty())
        return;
    const std::string text = field.settings().html ? field.htmlText() : field.text();
    field.setBoundValue(text);
    slot.holder->set(slot.name, Value(text));
}

} // namespace swf::avm1
