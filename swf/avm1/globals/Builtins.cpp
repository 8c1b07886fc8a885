/*
 * Runs the installer of each built-in class and object listed here once on the same Vm, in a fixed
 * sequence, so a later one can build on what earlier ones have defined.
 */
#include "swf/avm1/globals/Globals.h"

namespace swf::avm1 {

void installBuiltinClasses(Vm& vm) {
    installMathObject(vm);
    installDateClass(vm);
    installErrorClass(vm);
    installAsBroadcaster(vm);
    installSystemObject(vm);
    installTimers(vm);
    installArrayClass(vm);
    installStringMethods(vm);
    installFlashGeom(vm);
    installFlashDisplay(vm);
    installColorClass(vm);
    installTextFieldClass(vm);
    installStyleSheetClass(vm);
    installTextSnapshotClass(vm);
    installKeyObject(vm);
    installMouseObject(vm);
    installButtonClass(vm);
    installStageObject(vm);
    installSelectionObject(vm);
    installMovieClipLoaderClass(vm);
}

} // namespace swf::avm1
