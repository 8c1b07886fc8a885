#pragma once
// The flash.geom package (SWF 8 on): Point, Rectangle, Matrix,
// ColorTransform and Transform. Their methods reach each other through the
// package as it is when they run, so scripts that replace a class see their
// own used.

#include "swf/avm1/Function.h"

#include <span>
#include <string_view>

namespace swf::avm1 {

class Vm;

// A class of the package: `onCall` fills `this` for calls and for `new`;
// `allocate`, when given, makes instances of the class's own kind.
// Returns the prototype to put methods on.
Object* defineGeomClass(Vm& vm, Object* package, std::string_view name, NativeCall onCall,
                        NativeAllocate allocate = nullptr);

// new flash.geom.<name>(args…), with the class the package holds now;
// undefined when it holds none.
Value constructGeom(Vm& vm, std::string_view name, std::span<const Value> args);

// Whether `value` is an instance of flash.geom.<name> as it is now.
bool isGeomInstance(Vm& vm, const Value& value, std::string_view name);

// A method as the package's own script assigns it: visible to for..in.
void defineGeomMethod(Vm& vm, Object* target, std::string_view name, NativeCall method);

// A getter/setter pair on `prototype`, as addProperty makes them.
void defineGeomAccessor(Vm& vm, Object* prototype, std::string_view name, NativeCall getter,
                        NativeCall setter);

void installPointClass(Vm& vm, Object* package);
void installRectangleClass(Vm& vm, Object* package);
void installMatrixClass(Vm& vm, Object* package);
void installColorTransformClass(Vm& vm, Object* package);
// Transform, and MovieClip.transform that hands out its views.
void installTransformClass(Vm& vm, Object* package);
// MovieClip's cacheAsBitmap, scrollRect and opaqueBackground, which live
// as long as the package does.
void installClipCompositionProperties(Vm& vm);

} // namespace swf::avm1
