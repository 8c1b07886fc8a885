#pragma once
// The text field a stage point falls on, for what the mouse does to fields
// beyond clicking (the wheel scrolls the one under the pointer).

#include "swf/format/Geometry.h"

#include <memory>
#include <optional>

namespace swf {

class Clip;
class TextField;

// The topmost visible field whose box holds the stage point (twips), or
// null. Masks take no pointer.
std::shared_ptr<TextField> textFieldAt(const Clip& root, Point onStage);

// The same field with the clip it lies in and the point in its own twips.
struct FieldHit {
    std::shared_ptr<TextField> field;
    std::shared_ptr<Clip> parent;
    Point local;
};
std::optional<FieldHit> textFieldHitAt(Clip& root, Point onStage);

} // namespace swf
