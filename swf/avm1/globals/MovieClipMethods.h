#pragma once
// The parts of MovieClip.prototype, each installed by its own file.

namespace swf {
class Clip;
}

namespace swf::avm1 {

class Object;
class Vm;
class Value;

// attachMovie, duplicateMovieClip, createEmptyMovieClip, removeMovieClip,
// swapDepths, getDepth, getNextHighestDepth, getInstanceAtDepth.
void installMovieClipDepthMethods(Vm& vm, Object* prototype);
// getBounds, getRect, localToGlobal, globalToLocal, hitTest.
void installMovieClipGeometryMethods(Vm& vm, Object* prototype);
// beginFill, beginGradientFill, endFill, lineStyle, moveTo, lineTo, curveTo,
// clear.
void installMovieClipDrawingMethods(Vm& vm, Object* prototype);
// getBytesLoaded, getBytesTotal, getURL, loadMovie, unloadMovie, loadVariables.
void installMovieClipLoadingMethods(Vm& vm, Object* prototype);
// setMask.
void installMovieClipMaskMethods(Vm& vm, Object* prototype);
// attachBitmap, beginBitmapFill.
void installMovieClipBitmapMethods(Vm& vm, Object* prototype);
// startDrag, stopDrag.
void installMovieClipDragMethods(Vm& vm, Object* prototype);

// The clip a method was called on, if `thisObject` is a live clip's object.
Clip* thisClip(Object* thisObject);

} // namespace swf::avm1
