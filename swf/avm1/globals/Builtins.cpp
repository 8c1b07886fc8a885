#include "swf/avm1/globals/Globals.h"

namespace swf::avm1 {

void installBuiltinClasses(Vm& vm) {
    installArrayClass(vm);
    installStringMethods(vm);
}

} // namespace swf::avm1
