#include "swf/avm1/globals/Globals.h"

namespace swf::avm1 {

void installBuiltinClasses(Vm&) {}

} // namespace swf::avm1
