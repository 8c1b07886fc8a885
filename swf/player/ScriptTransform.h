#pragma once
// The transform properties scripts read and write on a placed object: scale
// and turn are kept apart from the matrix once a script has seen them, so
// that setting one after another leaves the others as they were.

#include "swf/player/DisplayObject.h"

namespace swf {

// The object's scale and turn, worked out from its matrix on first use.
const ScaleRotation& scaleRotationOf(DisplayObject& object);

// Each of these rebuilds the matrix from the kept values and marks the object
// as moved by a script. Scales are factors (1 = 100%), the turn in degrees.
void setXScale(DisplayObject& object, double factor);
void setYScale(DisplayObject& object, double factor);
void setRotation(DisplayObject& object, double degrees);

// The turn a script asks for, brought into -180..180 as the player keeps it.
double normalizedDegrees(double degrees);

// The timeline set a new matrix: forget what was worked out from the old one.
inline void matrixReplaced(DisplayObject& object) {
    object.scaleRotation.reset();
}

} // namespace swf
