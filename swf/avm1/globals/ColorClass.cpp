// Color(target): reads and changes the colour transform of the clip its
// target names, in the units of the SWF 5 interface: multipliers in percent
// (kept as 8.8 fixed point, so 50.25 reads back as 50) and whole offsets.

#include "swf/avm1/ClipTargets.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/Globals.h"
#include "swf/avm1/globals/TransformEdits.h"
#include "swf/player/Clip.h"

#include <cstdint>

namespace swf::avm1 {

namespace {

constexpr std::uint32_t kFixed = flag::kDontEnum | flag::kDontDelete | flag::kReadOnly;

// The entry holding the target's transform: a clip, button or text field;
// null when the target names nothing on the stage. Paths are read from the
// root.
DisplayObject* colorTarget(Vm& vm, Object* self) {
    if (!self || !vm.root())
        return nullptr;
    return targetEntry(vm, *vm.root(), self->get("target"));
}

Value construct(Vm&, Object* self, std::span<const Value> args) {
    if (self)
        self->define("target", arg(args, 0), kFixed);
    return {};
}

// The offsets as one colour; they are not clamped, so negative ones fill
// the higher bits.
Value getRgb(Vm& vm, Object* self, std::span<const Value>) {
    const DisplayObject* entry = colorTarget(vm, self);
    if (!entry)
        return {};
    const ColorTransform& t = entry->placement.colorTransform;
    return static_cast<double>(std::int32_t{t.rAdd} * 65536 | std::int32_t{t.gAdd} * 256 |
                               std::int32_t{t.bAdd});
}

// A solid colour: colour multipliers 0, offsets from the colour, alpha kept.
Value setRgb(Vm& vm, Object* self, std::span<const Value> args) {
    DisplayObject* entry = colorTarget(vm, self);
    if (!entry)
        return {};
    const std::uint32_t rgb = static_cast<std::uint32_t>(vm.toInt32(arg(args, 0)));
    ColorTransform& t = entry->placement.colorTransform;
    t.rMult = t.gMult = t.bMult = 0;
    t.rAdd = static_cast<std::int16_t>((rgb >> 16) & 0xFF);
    t.gAdd = static_cast<std::int16_t>((rgb >> 8) & 0xFF);
    t.bAdd = static_cast<std::int16_t>(rgb & 0xFF);
    changedByScript(vm, *entry);
    return {};
}

Value getTransform(Vm& vm, Object* self, std::span<const Value>) {
    const DisplayObject* entry = colorTarget(vm, self);
    if (!entry)
        return {};
    const ColorTransform& t = entry->placement.colorTransform;
    const auto percent = [](std::int16_t fixed) { return Value(fixed / 256.0 * 100.0); };
    Object* out = vm.newObject();
    out->set("ra", percent(t.rMult));
    out->set("ga", percent(t.gMult));
    out->set("ba", percent(t.bMult));
    out->set("aa", percent(t.aMult));
    out->set("rb", Value(int{t.rAdd}));
    out->set("gb", Value(int{t.gAdd}));
    out->set("bb", Value(int{t.bAdd}));
    out->set("ab", Value(int{t.aAdd}));
    return out;
}

// Only the fields the object has itself change; inherited ones are ignored.
Value setTransform(Vm& vm, Object* self, std::span<const Value> args) {
    DisplayObject* entry = colorTarget(vm, self);
    if (!entry)
        return {};
    Object* from = vm.toObject(arg(args, 0));
    changedByScript(vm, *entry);
    if (!from)
        return {};
    ColorTransform& t = entry->placement.colorTransform;
    const auto multiplier = [&](const char* name, std::int16_t& field) {
        if (from->hasOwn(name))
            field = wrapped16(vm.toNumber(from->get(name)) * 256.0 / 100.0);
    };
    const auto offset = [&](const char* name, std::int16_t& field) {
        if (from->hasOwn(name))
            field = wrapped16(vm.toNumber(from->get(name)));
    };
    multiplier("ra", t.rMult);
    multiplier("ga", t.gMult);
    multiplier("ba", t.bMult);
    multiplier("aa", t.aMult);
    offset("rb", t.rAdd);
    offset("gb", t.gAdd);
    offset("bb", t.bAdd);
    offset("ab", t.aAdd);
    return {};
}

} // namespace

void installColorClass(Vm& vm) {
    Object* prototype = vm.newObject();
    vm.defineClass("Color", prototype, construct, construct);
    prototype->define("getRGB", Value(vm.newNative(getRgb)), kFixed);
    prototype->define("getTransform", Value(vm.newNative(getTransform)), kFixed);
    prototype->define("setRGB", Value(vm.newNative(setRgb)), kFixed);
    prototype->define("setTransform", Value(vm.newNative(setTransform)), kFixed);
}

} // namespace swf::avm1
