// flash.geom.ColorTransform: four multipliers and four offsets kept inside
// the object, read and written through accessors on the prototype, and the
// whole transform as one colour (rgb).

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/GeomPackage.h"

#include <array>
#include <cstdint>
#include <string>

namespace swf::avm1 {

namespace {

// The order matters: multipliers come first and offsets follow in the same colour order, so each
// multiplier sits kRedOffset places before its offset. concat relies on that, and the constructor
// fills the channels from its arguments in this order.
enum Channel : std::size_t {
    kRedMultiplier,
    kGreenMultiplier,
    kBlueMultiplier,
    kAlphaMultiplier,
    kRedOffset,
    kGreenOffset,
    kBlueOffset,
    kAlphaOffset,
    kChannelCount,
};

// Indexed by Channel, so both lists must be reordered together; toString prints in this order.
constexpr const char* kNames[kChannelCount] = {
    "redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier",
    "redOffset",     "greenOffset",     "blueOffset",     "alphaOffset",
};

class ColorTransformObject final : public Object {
  public:
    ColorTransformObject(Vm& vm, Object* proto) : Object(vm, proto, ObjectKind::Other) {}
    std::array<double, kChannelCount> channels{1, 1, 1, 1, 0, 0, 0, 0};
};

// Null for a null object as well as for one of another class, so the methods that use it answer
// undefined when called on a foreign object.
ColorTransformObject* asTransform(Object* object) {
    return dynamic_cast<ColorTransformObject*>(object);
}

Object* allocate(Vm& vm, Object* prototype) {
    return vm.heap().make<ColorTransformObject>(vm, prototype);
}

// Missing arguments keep the identity's values.
Value construct(Vm& vm, Object* self, std::span<const Value> args) {
    ColorTransformObject* transform = asTransform(self);
    if (!transform)
        return {};
    // Arguments past the eighth are ignored. An undefined that is passed explicitly still goes
    // through toNumber; only absent arguments leave the default.
    for (std::size_t i = 0; i < kChannelCount && i < args.size(); ++i)
        transform->channels[i] = vm.toNumber(args[i]);
    return {};
}

template <Channel channel> Value getChannel(Vm&, Object* self, std::span<const Value>) {
    const ColorTransformObject* transform = asTransform(self);
    return transform ? Value(transform->channels[channel]) : Value();
}

template <Channel channel> Value setChannel(Vm& vm, Object* self, std::span<const Value> args) {
    if (ColorTransformObject* transform = asTransform(self))
        transform->channels[channel] = vm.toNumber(arg(args, 0));
    return {};
}

// The offsets as one colour; they are not clamped, so large or negative
// ones spill into the neighbouring bits.
Value getRgb(Vm&, Object* self, std::span<const Value>) {
    const ColorTransformObject* transform = asTransform(self);
    if (!transform)
        return {};
    const auto& c = transform->channels;
    // Offsets 255, 128 and 0 give 0xFF8000, that is 16744448. A blue offset of -1 has all its bits
    // set, so the whole result is -1 whatever red and green hold.
    return static_cast<double>(toInt32(c[kRedOffset]) << 16 | toInt32(c[kGreenOffset]) << 8 |
                               toInt32(c[kBlueOffset]));
}

// A solid colour: offsets from the colour, colour multipliers 0, alpha kept.
Value setRgb(Vm& vm, Object* self, std::span<const Value> args) {
    ColorTransformObject* transform = asTransform(self);
    if (!transform)
        return {};
    // Bits above the lowest 24 are dropped: 0x336699 gives the offsets 51, 102 and 153.
    const std::uint32_t rgb = toUint32(vm.toNumber(arg(args, 0)));
    auto& c = transform->channels;
    c[kRedOffset] = (rgb >> 16) & 0xFF;
    c[kGreenOffset] = (rgb >> 8) & 0xFF;
    c[kBlueOffset] = rgb & 0xFF;
    c[kRedMultiplier] = c[kGreenMultiplier] = c[kBlueMultiplier] = 0;
    return {};
}

// this = this applied after `other`.
Value concat(Vm&, Object* self, std::span<const Value> args) {
    ColorTransformObject* transform = asTransform(self);
    const ColorTransformObject* other = asTransform(arg(args, 0).object());
    if (!transform || !other)
        return {};
    auto& mine = transform->channels;
    const auto& theirs = other->channels;
    // Offsets go first because they need this transform's multipliers from before the next loop
    // changes them. With multiplier 0.5 and offset 10 here, and 2 and 20 in `other`, the offset
    // becomes 10 + 20 * 0.5 = 20 and the multiplier 1; the other way round the offset would be 30.
    // Passing the object itself also works, as each value is read before it is overwritten.
    for (std::size_t i = kRedOffset; i <= kAlphaOffset; ++i)
        mine[i] += theirs[i] * mine[i - kRedOffset];
    for (std::size_t i = kRedMultiplier; i <= kAlphaMultiplier; ++i)
        mine[i] *= theirs[i];
    return {};
}

// Reads by property name instead of from the channels, so it accepts an object of another class
// and shows properties that a script has overridden.
Value toString(Vm& vm, Object* self, std::span<const Value>) {
    if (!self)
        return {};
    std::string out = "(";
    for (const char* name : kNames) {
        if (out.size() > 1)
            out += ", ";
        out.append(name).append("=").append(vm.toString(self->get(name)));
    }
    return out + ")";
}

template <Channel channel> void defineChannel(Vm& vm, Object* prototype) {
    defineGeomAccessor(vm, prototype, kNames[channel], getChannel<channel>, setChannel<channel>);
}

} // namespace

void installColorTransformClass(Vm& vm, Object* package) {
    Object* prototype = defineGeomClass(vm, package, "ColorTransform", construct, allocate);

    // This order differs from the enum's, which does no harm: each accessor finds its name and its
    // slot through its Channel.
    defineChannel<kAlphaMultiplier>(vm, prototype);
    defineChannel<kRedMultiplier>(vm, prototype);
    defineChannel<kGreenMultiplier>(vm, prototype);
    defineChannel<kBlueMultiplier>(vm, prototype);
    defineChannel<kAlphaOffset>(vm, prototype);
    defineChannel<kRedOffset>(vm, prototype);
    defineChannel<kGreenOffset>(vm, prototype);
    defineChannel<kBlueOffset>(vm, prototype);
    defineGeomAccessor(vm, prototype, "rgb", getRgb, setRgb);
    defineGeomMethod(vm, prototype, "concat", concat);
    defineGeomMethod(vm, prototype, "toString", toString);
}

} // namespace swf::avm1
