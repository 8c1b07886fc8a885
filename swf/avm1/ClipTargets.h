#pragma once
// The clip a method's target argument names: a clip object itself, or a
// path such as "_root.a.b", "/a/b" or "../c" read from the clip the method
// was called on.

#include "swf/avm1/Value.h"

namespace swf {
class Clip;
}

namespace swf::avm1 {

class Vm;

// Null when the value names no clip on the stage.
Clip* targetClip(Vm& vm, Clip& from, const Value& target);

} // namespace swf::avm1
