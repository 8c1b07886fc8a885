#pragma once
// The built-in classes and functions, one installer per file.

namespace swf::avm1 {

class Vm;

void installObjectClass(Vm& vm);
void installFunctionClass(Vm& vm);
void installGlobalFunctions(Vm& vm);
void installWrapperClasses(Vm& vm);
void installMovieClipClass(Vm& vm);
void installArrayClass(Vm& vm);
void installStringMethods(Vm& vm);
void installMathObject(Vm& vm);
void installDateClass(Vm& vm);
void installErrorClass(Vm& vm);
void installAsBroadcaster(Vm& vm);
void installSystemObject(Vm& vm);
void installTimers(Vm& vm);
void installFlashGeom(Vm& vm);
// flash.display and its BitmapData class (after flash.geom).
void installFlashDisplay(Vm& vm);
void installColorClass(Vm& vm);
void installTextFieldClass(Vm& vm);
// TextField.StyleSheet (after TextField).
void installStyleSheetClass(Vm& vm);
// TextSnapshot and MovieClip.getTextSnapshot (after MovieClip).
void installTextSnapshotClass(Vm& vm);
void installKeyObject(Vm& vm);
void installMouseObject(Vm& vm);
void installButtonClass(Vm& vm);
void installStageObject(Vm& vm);
void installSelectionObject(Vm& vm);
void installMovieClipLoaderClass(Vm& vm);
// Array, String methods, Math, Date, Error, … (see Builtins.cpp).
void installBuiltinClasses(Vm& vm);

} // namespace swf::avm1
