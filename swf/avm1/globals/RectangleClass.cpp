// flash.geom.Rectangle: x, y, width and height, with edges and corners as
// accessors. Everything is read through the object in the player's order,
// and `+` joins text as it does in script.

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/GeomPackage.h"
#include "swf/avm1/globals/ScriptArithmetic.h"

#include <algorithm>
#include <cmath>

namespace swf::avm1 {

namespace {

// Reads a property, or undefined when there is no object. Arguments that did not convert to an
// object can thus go through the same arithmetic as real ones.
Value field(Object* object, const char* name) {
    return object ? object->get(name) : Value();
}

// Corners and sizes are returned as new Points, so changing one of them does not change the
// rectangle.
Value newPoint(Vm& vm, const Value& x, const Value& y) {
    const Value args[] = {x, y};
    return constructGeom(vm, "Point", args);
}

// Passes no arguments, which construct below answers by calling setEmpty on the new object.
Value newRectangle(Vm& vm) {
    return constructGeom(vm, "Rectangle", {});
}

// x + width and y + height.
Value rightOf(Vm& vm, Object* rect) {
    // With x = 10 and width = 5 this is 15, but with the text "10" it is "105". The result stays a
    // Value to keep that text.
    return ops::plus(vm, field(rect, "x"), field(rect, "width"));
}
Value bottomOf(Vm& vm, Object* rect) {
    return ops::plus(vm, field(rect, "y"), field(rect, "height"));
}

void makeEmpty(Object* self) {
    // Writes in the reverse of the order construct uses for its arguments; watchers and setters
    // see this sequence.
    self->set("height", Value(0));
    self->set("width", Value(0));
    self->set("y", Value(0));
    self->set("x", Value(0));
}

Value construct(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    if (args.empty()) {
        // Goes through the object's own setEmpty, so a script's override takes part in
        // construction.
        vm.callMethod(self, "setEmpty", {});
        return {};
    }
    // Once one argument is given, the missing ones are stored as undefined, not 0.
    self->set("x", arg(args, 0));
    self->set("y", arg(args, 1));
    self->set("width", arg(args, 2));
    self->set("height", arg(args, 3));
    return {};
}

Value clone(Vm& vm, Object* self, std::span<const Value>) {
    if (!self)
        return {};
    // C++ evaluates a braced list from left to right, so the four reads happen in the order
    // written here.
    const Value args[] = {self->get("x"), self->get("y"), self->get("width"), self->get("height")};
    return constructGeom(vm, "Rectangle", args);
}

Value setEmpty(Vm&, Object* self, std::span<const Value>) {
    if (self)
        makeEmpty(self);
    return {};
}

bool emptyRect(Vm& vm, Object* rect) {
    // One side that is not above zero is enough, so negative sizes count as empty too. The height
    // is not read when the width already decides.
    return ops::notGreater(vm, field(rect, "width"), Value(0)) ||
           ops::notGreater(vm, field(rect, "height"), Value(0));
}

Value isEmpty(Vm& vm, Object* self, std::span<const Value>) {
    return self ? Value(emptyRect(vm, self)) : Value();
}

// Edge accessors: moving the left or top edge keeps the opposite one.
Value getLeft(Vm&, Object* self, std::span<const Value>) {
    return field(self, "x");
}
Value setLeft(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    const Value left = arg(args, 0);
    // The width is updated while x still holds the old edge; writing x first would make the
    // difference zero. With x = 10, width = 20 and a new left of 4, the width becomes 20 + 6 = 26
    // and the right edge stays at 30.
    self->set("width", ops::plus(vm, self->get("width"), ops::minus(vm, self->get("x"), left)));
    self->set("x", left);
    return {};
}
Value getRight(Vm& vm, Object* self, std::span<const Value>) {
    return self ? rightOf(vm, self) : Value();
}
Value setRight(Vm& vm, Object* self, std::span<const Value> args) {
    // Only the width changes, so the left edge stays put. With x = 10 a right of 50 gives width
    // 40, while a right of 4 gives -6, which is stored as it is.
    if (self)
        self->set("width", ops::minus(vm, arg(args, 0), self->get("x")));
    return {};
}
Value getTop(Vm&, Object* self, std::span<const Value>) {
    return field(self, "y");
}
Value setTop(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    const Value top = arg(args, 0);
    // The same order as in setLeft: the height needs the old y, so y is written last.
    self->set("height", ops::plus(vm, self->get("height"), ops::minus(vm, self->get("y"), top)));
    self->set("y", top);
    return {};
}
Value getBottom(Vm& vm, Object* self, std::span<const Value>) {
    return self ? bottomOf(vm, self) : Value();
}
Value setBottom(Vm& vm, Object* self, std::span<const Value> args) {
    // The counterpart of setRight: y stays and the height takes up the move, even when that makes
    // it negative.
    if (self)
        self->set("height", ops::minus(vm, arg(args, 0), self->get("y")));
    return {};
}

Value getTopLeft(Vm& vm, Object* self, std::span<const Value>) {
    return self ? newPoint(vm, self->get("x"), self->get("y")) : Value();
}
Value setTopLeft(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    Object* corner = vm.toObject(arg(args, 0));
    // Both sizes are worked out from the old x and y before either is overwritten, which keeps the
    // bottom right corner in place for numeric fields. The corner's x and y are read again for the
    // final writes, so a getter on them runs twice.
    self->set("width", ops::plus(vm, self->get("width"),
                                 ops::minus(vm, self->get("x"), field(corner, "x"))));
    self->set("height", ops::plus(vm, self->get("height"),
                                  ops::minus(vm, self->get("y"), field(corner, "y"))));
    self->set("x", field(corner, "x"));
    self->set("y", field(corner, "y"));
    return {};
}
Value getBottomRight(Vm& vm, Object* self, std::span<const Value>) {
    // The edges come from rightOf and bottomOf, so text fields are joined here just as the right
    // and bottom accessors join them.
    return self ? newPoint(vm, rightOf(vm, self), bottomOf(vm, self)) : Value();
}
Value setBottomRight(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    Object* corner = vm.toObject(arg(args, 0));
    // Moves the far corner by resizing alone; x and y are only read, so the top left corner stays.
    self->set("width", ops::minus(vm, field(corner, "x"), self->get("x")));
    self->set("height", ops::minus(vm, field(corner, "y"), self->get("y")));
    return {};
}
Value getSize(Vm& vm, Object* self, std::span<const Value>) {
    return self ? newPoint(vm, self->get("width"), self->get("height")) : Value();
}
Value setSize(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    Object* size = vm.toObject(arg(args, 0));
    // The size travels as a point whose x is the width and whose y is the height, matching
    // getSize.
    self->set("width", field(size, "x"));
    self->set("height", field(size, "y"));
    return {};
}

// Grows by dx and dy on every side.
void grow(Vm& vm, Object* self, const Value& dx, const Value& dy) {
    // The near edge moves out by the amount and the size grows by twice that, so the far edge
    // moves out by the same amount. With x = 10, width = 20 and dx = 3 the result is x = 7, width
    // = 26, and the right edge goes from 30 to 33. Negative amounts shrink the rectangle, with
    // nothing to stop the size from going below zero.
    self->set("x", ops::minus(vm, self->get("x"), dx));
    self->set("width", ops::plus(vm, self->get("width"), ops::times(vm, dx, Value(2))));
    self->set("y", ops::minus(vm, self->get("y"), dy));
    self->set("height", ops::plus(vm, self->get("height"), ops::times(vm, dy, Value(2))));
}

Value inflate(Vm& vm, Object* self, std::span<const Value> args) {
    if (self)
        grow(vm, self, arg(args, 0), arg(args, 1));
    return {};
}

Value inflatePoint(Vm& vm, Object* self, std::span<const Value> args) {
    Object* amount = vm.toObject(arg(args, 0));
    // The point form shares grow with inflate, taking dx and dy from the point's x and y. An
    // argument that is no object supplies undefined for both.
    if (self)
        grow(vm, self, field(amount, "x"), field(amount, "y"));
    return {};
}

// Moves the rectangle by its origin only; width and height are not touched. The additions follow
// script `+`, so a text coordinate or amount is joined, not added.
void shift(Vm& vm, Object* self, const Value& dx, const Value& dy) {
    self->set("x", ops::plus(vm, self->get("x"), dx));
    self->set("y", ops::plus(vm, self->get("y"), dy));
}

Value offset(Vm& vm, Object* self, std::span<const Value> args) {
    if (self)
        shift(vm, self, arg(args, 0), arg(args, 1));
    return {};
}

Value offsetPoint(Vm& vm, Object* self, std::span<const Value> args) {
    Object* amount = vm.toObject(arg(args, 0));
    if (self)
        shift(vm, self, field(amount, "x"), field(amount, "y"));
    return {};
}

// Left and top edges are inside, right and bottom ones outside.
bool holds(Vm& vm, Object* self, const Value& x, const Value& y) {
    // For x = 0 and width = 10, the position 0 is inside and 10 is not. A rectangle of zero width
    // or height therefore holds no point. The tests stop at the first failure, so later fields may
    // not be read.
    return ops::notLess(vm, x, self->get("x")) && ops::less(vm, x, rightOf(vm, self)) &&
           ops::notLess(vm, y, self->get("y")) && ops::less(vm, y, bottomOf(vm, self));
}

Value contains(Vm& vm, Object* self, std::span<const Value> args) {
    return self ? Value(holds(vm, self, arg(args, 0), arg(args, 1))) : Value();
}

Value containsPoint(Vm& vm, Object* self, std::span<const Value> args) {
    Object* point = vm.toObject(arg(args, 0));
    return self ? Value(holds(vm, self, field(point, "x"), field(point, "y"))) : Value();
}

Value containsRectangle(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    Object* inner = vm.toObject(arg(args, 0));
    // All four far edges and the outer origin are read before any comparison, while the inner x
    // and y are read again inside the tests below. Getters can observe this sequence.
    const Value innerRight = rightOf(vm, inner);
    const Value innerBottom = bottomOf(vm, inner);
    const Value right = rightOf(vm, self);
    const Value bottom = bottomOf(vm, self);
    const Value x = self->get("x");
    const Value y = self->get("y");
    // The inner origin must lie inside as in holds, but the inner far edges may touch the outer
    // ones, so a non-empty rectangle contains an equal one. The far edges must also lie beyond the
    // outer origin: within 0 to 10, an inner one of zero width passes at 5 but fails at 0.
    return ops::notLess(vm, field(inner, "x"), x) && ops::less(vm, field(inner, "x"), right) &&
           ops::notLess(vm, field(inner, "y"), y) && ops::less(vm, field(inner, "y"), bottom) &&
           ops::greater(vm, innerRight, x) && ops::notGreater(vm, innerRight, right) &&
           ops::greater(vm, innerBottom, y) && ops::notGreater(vm, innerBottom, bottom);
}

// Asks through the isEmpty method so that a script's override counts. No object at all is reported
// as not empty, so callers carry on and read its fields as undefined.
bool emptyByMethod(Vm& vm, Object* rect) {
    return rect && vm.toBoolean(vm.callMethod(rect, "isEmpty", {}));
}

// Math.min and Math.max: NaN on either side gives NaN.
double minNumber(Vm& vm, const Value& a, const Value& b) {
    const double x = vm.toNumber(a);
    const double y = vm.toNumber(b);
    // The NaN test is needed because std::min and std::max compare with <, which is false for NaN,
    // so their result would depend on the order of the operands.
    return std::isnan(x) || std::isnan(y) ? std::nan("") : std::min(x, y);
}
double maxNumber(Vm& vm, const Value& a, const Value& b) {
    const double x = vm.toNumber(a);
    const double y = vm.toNumber(b);
    return std::isnan(x) || std::isnan(y) ? std::nan("") : std::max(x, y);
}

Value intersection(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    Object* other = vm.toObject(arg(args, 0));
    Object* result = vm.toObject(newRectangle(vm));
    if (!result)
        return {};
    // An empty rectangle overlaps nothing, so the edges are not even compared, and the answer is
    // an emptied result instead of undefined.
    if (emptyByMethod(vm, self) || emptyByMethod(vm, other)) {
        vm.callMethod(result, "setEmpty", {});
        return result;
    }
    // The overlap starts at the larger near edge and ends at the smaller far one. For 0 to 10 and
    // 5 to 15, x is 5, the right edge 10 and the width 5. x and y must be set before the sizes,
    // which read them back from the result.
    result->set("x", maxNumber(vm, self->get("x"), field(other, "x")));
    result->set("y", maxNumber(vm, self->get("y"), field(other, "y")));
    const Value otherRight = rightOf(vm, other);
    const Value right = rightOf(vm, self);
    result->set("width", ops::minus(vm, minNumber(vm, right, otherRight), result->get("x")));
    const Value otherBottom = bottomOf(vm, other);
    const Value bottom = bottomOf(vm, self);
    result->set("height", ops::minus(vm, minNumber(vm, bottom, otherBottom), result->get("y")));
    // Rectangles that are apart or merely touch end up here. For 0 to 10 and 20 to 30, x is 20 and
    // the width 10 - 20 = -10, so the whole result, position included, is reset.
    if (ops::notGreater(vm, result->get("width"), Value(0)) ||
        ops::notGreater(vm, result->get("height"), Value(0)))
        vm.callMethod(result, "setEmpty", {});
    return result;
}

Value intersects(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    // Hands its arguments on unchanged and judges the returned rectangle, so overriding either
    // intersection or isEmpty changes this answer as well.
    Object* overlap = vm.toObject(vm.callMethod(self, "intersection", args));
    return !emptyByMethod(vm, overlap);
}

Value unionWith(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    Object* other = vm.toObject(arg(args, 0));
    // An empty rectangle adds nothing, not even its position, so the answer is a copy of the other
    // one. When both are empty, the argument is the one copied.
    if (emptyByMethod(vm, self))
        return other ? vm.callMethod(other, "clone", {}) : Value();
    if (emptyByMethod(vm, other))
        return vm.callMethod(self, "clone", {});
    Object* result = vm.toObject(newRectangle(vm));
    if (!result)
        return {};
    // The reverse of intersection: the smaller near edge and the larger far one. For 0 to 10 and
    // 20 to 30 this gives x = 0 and width = 30, gap included. Again x and y come first, as the
    // sizes are measured from them.
    result->set("x", minNumber(vm, self->get("x"), field(other, "x")));
    result->set("y", minNumber(vm, self->get("y"), field(other, "y")));
    const Value otherRight = rightOf(vm, other);
    const Value right = rightOf(vm, self);
    result->set("width", ops::minus(vm, maxNumber(vm, right, otherRight), result->get("x")));
    const Value otherBottom = bottomOf(vm, other);
    const Value bottom = bottomOf(vm, self);
    result->set("height", ops::minus(vm, maxNumber(vm, bottom, otherBottom), result->get("y")));
    return result;
}

Value equals(Vm& vm, Object* self, std::span<const Value> args) {
    const Value other = arg(args, 0);
    // The class is checked before any field is read, so a plain object with the same four fields
    // is not equal.
    if (!self || !isGeomInstance(vm, other, "Rectangle"))
        return false;
    Object* that = other.object();
    // Fields are compared in this order with script `==`, and the first mismatch ends the reading.
    for (const char* name : {"x", "y", "width", "height"}) {
        if (!vm.looseEquals(that->get(name), self->get(name)))
            return false;
    }
    return true;
}

Value toString(Vm& vm, Object* self, std::span<const Value>) {
    if (!self)
        return {};
    // Each pair is a label and the field read for it, so width and height are printed under the
    // short labels w and h.
    return ops::describeFields(vm, self, {{"x", "x"}, {"y", "y"}, {"w", "width"}, {"h", "height"}});
}

} // namespace

void installRectangleClass(Vm& vm, Object* package) {
    Object* prototype = defineGeomClass(vm, package, "Rectangle", construct);
    defineGeomMethod(vm, prototype, "clone", clone);
    defineGeomMethod(vm, prototype, "setEmpty", setEmpty);
    defineGeomMethod(vm, prototype, "isEmpty", isEmpty);
    // The accessors store nothing of their own: each is worked out from x, y, width and height on
    // reading and turned back into them on writing. A new accessor should keep to that, or the
    // edges could disagree with the fields.
    defineGeomAccessor(vm, prototype, "left", getLeft, setLeft);
    defineGeomAccessor(vm, prototype, "right", getRight, setRight);
    defineGeomAccessor(vm, prototype, "top", getTop, setTop);
    defineGeomAccessor(vm, prototype, "bottom", getBottom, setBottom);
    defineGeomAccessor(vm, prototype, "topLeft", getTopLeft, setTopLeft);
    defineGeomAccessor(vm, prototype, "bottomRight", getBottomRight, setBottomRight);
    defineGeomAccessor(vm, prototype, "size", getSize, setSize);
    defineGeomMethod(vm, prototype, "inflate", inflate);
    defineGeomMethod(vm, prototype, "inflatePoint", inflatePoint);
    defineGeomMethod(vm, prototype, "offset", offset);
    defineGeomMethod(vm, prototype, "offsetPoint", offsetPoint);
    defineGeomMethod(vm, prototype, "contains", contains);
    defineGeomMethod(vm, prototype, "containsPoint", containsPoint);
    defineGeomMethod(vm, prototype, "containsRectangle", containsRectangle);
    defineGeomMethod(vm, prototype, "intersection", intersection);
    defineGeomMethod(vm, prototype, "intersects", intersects);
    // The native has another name because `union` is a reserved word in C++; scripts see only the
    // string given here.
    defineGeomMethod(vm, prototype, "union", unionWith);
    defineGeomMethod(vm, prototype, "equals", equals);
    defineGeomMethod(vm, prototype, "toString", toString);
}

} // namespace swf::avm1
