#pragma once
// What the classes that change a placed object's transform (Color,
// flash.geom.Transform) share.

#include "swf/avm1/Value.h"
#include "swf/avm1/Vm.h"
#include "swf/player/DisplayObject.h"
#include "swf/player/RunContext.h"

#include <cstdint>

namespace swf::avm1 {

// The timeline no longer moves what a script set, and the stage is redrawn.
inline void changedByScript(Vm& vm, DisplayObject& entry) {
    entry.transformedByScript = true;
    if (RunContext* ctx = vm.runContext())
        ctx->changed = true;
}

// Script numbers wrap into the colour transform's 16-bit fields.
inline std::int16_t wrapped16(double n) {
    return static_cast<std::int16_t>(toInt32(n));
}

} // namespace swf::avm1
