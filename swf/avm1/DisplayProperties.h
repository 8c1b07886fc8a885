#pragma once
// The display properties every clip's object answers to (_x, _alpha,
// _width, _quality, …). Their names ignore case whatever the movie's version.

#include "swf/avm1/Value.h"

#include <string_view>

namespace swf {
class Clip;
}

namespace swf::avm1 {

class Vm;

// False when `name` is no display property. Read-only ones ignore writes.
bool getDisplayProperty(Vm& vm, Clip& clip, std::string_view name, Value& out);
bool setDisplayProperty(Vm& vm, Clip& clip, std::string_view name, const Value& value);

} // namespace swf::avm1
