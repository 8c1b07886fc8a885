#pragma once
// The clip (or any display object) a method's target argument names: a clip object itself, or a
// path such as "_root.a.b", "/a/b" or "../c" read from the clip the method
// was called on.

#include "swf/avm1/Value.h"

namespace swf {
class Clip;
struct DisplayObject;
} // namespace swf

namespace swf::avm1 {

class Vm;

// Null when the value names no clip on the stage.
Clip* targetClip(Vm& vm, Clip& from, const Value& target);

// The list entry of the clip, button or text field the value names, read
// the same way; null when it names none, or is an empty path.
DisplayObject* targetEntry(Vm& vm, Clip& from, const Value& target);

} // namespace swf::avm1
