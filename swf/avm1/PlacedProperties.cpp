/*
 * Answers display property names from a display list entry's placement, and writes scale and
 * rotation back to it. Both functions compare names through the machine's own rule and return
 * whether the name was theirs, so a caller can try other properties on false.
 */
#include "swf/avm1/PlacedProperties.h"

#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/Vm.h"
#include "swf/player/Clip.h"
#include "swf/player/ScriptTransform.h"

#include <cmath>
#include <numbers>

namespace swf::avm1 {

bool readPlacedProperty(Vm& vm, std::string_view name, const DisplayObject& entry, Clip& parent,
                        Value& out) {
    const auto is = [&](std::string_view n) { return vm.namesEqual(name, n); };
    const Matrix& m = entry.placement.matrix;
    // Scale and rotation are derived from the matrix: a = 0 and b = 2 read as an _xscale of 200
    // and a _rotation of 90. Scales read this way are never negative. An aMult of 128 reads as an
    // _alpha of 50.
    if (is("_xscale"))
        out = std::hypot(m.a, m.b) * 100.0;
    else if (is("_yscale"))
        out = std::hypot(m.c, m.d) * 100.0;
    else if (is("_rotation"))
        out = std::atan2(m.b, m.a) * (180.0 / std::numbers::pi);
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

bool writePlacedTransform(Vm& vm, std::string_view name, DisplayObject& entry, const Value& value) {
    const auto is = [&](std::string_view n) { return vm.namesEqual(name, n); };
    if (!is("_xscale") && !is("_yscale") && !is("_rotation"))
        return false;
    // A value that cannot be used still returns true: the name was recognised, and only the change
    // is skipped.
    if (value.isNullish())
        return true;
    const double n = vm.toNumber(value);
    // A turn may be infinite (it comes to NaN); a scale must be finite.
    if (std::isnan(n) || (!is("_rotation") && !std::isfinite(n)))
        return true;
    // Scripts give percentages while the setters take factors, so 150 becomes 1.5.
    if (is("_xscale"))
        setXScale(entry, n / 100.0);
    else if (is("_yscale"))
        setYScale(entry, n / 100.0);
    else
        setRotation(entry, normalizedDegrees(n));
    return true;
}

} // namespace swf::avm1
