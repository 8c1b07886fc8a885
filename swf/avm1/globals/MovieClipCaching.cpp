// MovieClip.cacheAsBitmap, scrollRect and opaqueBackground (SWF 8 on): how a
// clip is composed on the stage. The player draws what they ask
// (swf/player/StageCaching.cpp).

#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/GeomPackage.h"
#include "swf/player/Clip.h"
#include "swf/player/RunContext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace swf::avm1 {

namespace {

DisplayObject* entryOf(Object* self) {
    Clip* clip = clipOf(Value(self));
    return clip ? clip->entry() : nullptr;
}

void changed(Vm& vm) {
    if (RunContext* ctx = vm.runContext())
        ctx->changed = true;
}

Value getCacheAsBitmap(Vm&, Object* self, std::span<const Value>) {
    const DisplayObject* entry = entryOf(self);
    return entry ? Value(entry->placement.cacheAsBitmap) : Value();
}

Value setCacheAsBitmap(Vm& vm, Object* self, std::span<const Value> args) {
    if (DisplayObject* entry = entryOf(self)) {
        entry->placement.cacheAsBitmap = vm.toBoolean(arg(args, 0));
        changed(vm);
    }
    return {};
}

Value getOpaqueBackground(Vm&, Object* self, std::span<const Value>) {
    const DisplayObject* entry = entryOf(self);
    if (!entry || !entry->placement.opaqueBackground)
        return {};
    return Value(static_cast<double>(*entry->placement.opaqueBackground));
}

// A colour as 0xRRGGBB; undefined or null takes the background away.
Value setOpaqueBackground(Vm& vm, Object* self, std::span<const Value> args) {
    DisplayObject* entry = entryOf(self);
    if (!entry)
        return {};
    const Value& value = arg(args, 0);
    if (value.isNullish())
        entry->placement.opaqueBackground.reset();
    else
        entry->placement.opaqueBackground = toUint32(vm.toNumber(value)) & 0xffffffu;
    changed(vm);
    return {};
}

// A copy each time: changing it leaves the clip as it is.
Value getScrollRect(Vm& vm, Object* self, std::span<const Value>) {
    const DisplayObject* entry = entryOf(self);
    if (!entry || !entry->scrollRect)
        return {};
    const ScrollRect& box = *entry->scrollRect;
    const std::array<Value, 4> args{Value(box.x), Value(box.y), Value(box.width),
                                    Value(box.height)};
    return constructGeom(vm, "Rectangle", args);
}

// Positions past what the stage can show are held at a bound, and numbers
// that are none count as 0: whatever a script gives, the box stays drawable.
double boxNumber(Vm& vm, Object* from, const char* name) {
    constexpr double kFarthest = 1e8; // pixels
    const double n = vm.toNumber(from->get(name));
    return std::isfinite(n) ? std::clamp(n, -kFarthest, kFarthest) : 0.0;
}

// Any object with x, y, width and height cuts the clip to that box; other
// values take the box away.
Value setScrollRect(Vm& vm, Object* self, std::span<const Value> args) {
    DisplayObject* entry = entryOf(self);
    if (!entry)
        return {};
    Object* from = arg(args, 0).isObject() ? arg(args, 0).object() : nullptr;
    if (!from) {
        entry->scrollRect.reset();
    } else {
        entry->scrollRect = ScrollRect{boxNumber(vm, from, "x"), boxNumber(vm, from, "y"),
                                       boxNumber(vm, from, "width"), boxNumber(vm, from, "height")};
    }
    changed(vm);
    return {};
}

} // namespace

void installClipCompositionProperties(Vm& vm) {
    Object* prototype = vm.protos().movieClip;
    prototype->defineAccessor("cacheAsBitmap", vm.newNative(getCacheAsBitmap),
                              vm.newNative(setCacheAsBitmap), flag::kDontEnum);
    prototype->defineAccessor("scrollRect", vm.newNative(getScrollRect),
                              vm.newNative(setScrollRect), flag::kDontEnum);
    prototype->defineAccessor("opaqueBackground", vm.newNative(getOpaqueBackground),
                              vm.newNative(setOpaqueBackground), flag::kDontEnum);
}

} // namespace swf::avm1
