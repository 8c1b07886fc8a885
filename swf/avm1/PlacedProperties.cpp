#include "swf/avm1/PlacedProperties.h"

#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/Vm.h"
#include "swf/player/Clip.h"

#include <cmath>

namespace swf::avm1 {

bool readPlacedProperty(Vm& vm, std::string_view name, const DisplayObject& entry, Clip& parent,
                        Value& out) {
    const auto is = [&](std::string_view n) { return vm.namesEqual(name, n); };
    const Matrix& m = entry.placement.matrix;
    if (is("_xscale"))
        out = std::hypot(m.a, m.b) * 100.0;
    else if (is("_yscale"))
        out = std::hypot(m.c, m.d) * 100.0;
    else if (is("_alpha"))
        out = entry.placement.colorTransform.aMult / 256.0 * 100.0;
    else if (is("_visible"))
        out = entry.placement.visible;
    else if (is("_name"))
        out = Value(entry.placement.name);
    else if (is("_parent"))
        out = vm.clipObject(parent);
    else if (is("_target"))
        out = Value(slashPath(parent) == "/" ? "/" + entry.placement.name
                                             : slashPath(parent) + "/" + entry.placement.name);
    else
        return false;
    return true;
}

} // namespace swf::avm1
