#pragma once
// Paths to variables as fields and links name them: "score", "_root.score",
// "/clip:score", "_parent.obj.fn", read from a starting object.

#include <string_view>

namespace swf::avm1 {

class Object;
class Vm;

struct VariableSlot {
    Object* holder = nullptr; // null when the path leads nowhere
    std::string_view name;
};

// Splits "a.b:c" into the object of "a.b" (from `start`) and "c".
VariableSlot resolveVariablePath(Vm& vm, Object* start, std::string_view path);

} // namespace swf::avm1
