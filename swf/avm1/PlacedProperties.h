#pragma once
// The display properties buttons and text fields read straight from their
// entry in the parent clip's list, as clips do: scales, alpha, visibility,
// name, parent and target path.

#include "swf/avm1/Value.h"

#include <string_view>

namespace swf {
class Clip;
struct DisplayObject;
} // namespace swf

namespace swf::avm1 {

class Vm;

// False when `name` is none of them.
bool readPlacedProperty(Vm& vm, std::string_view name, const DisplayObject& entry, Clip& parent,
                        Value& out);

// _xscale, _yscale and _rotation set on a button or field, as on a clip:
// the other two keep their values. False when `name` is none of them;
// values that are no numbers change nothing.
bool writePlacedTransform(Vm& vm, std::string_view name, DisplayObject& entry, const Value& value);

} // namespace swf::avm1
