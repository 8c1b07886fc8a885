// flash.geom.Point: a pair of coordinates. Methods read and write x and y
// through the object, in the order the player does, so getters, watchers and
// text coordinates behave as they do there.

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/GeomPackage.h"
#include "swf/avm1/globals/ScriptArithmetic.h"

#include <cmath>

namespace swf::avm1 {

namespace {

// Results are made through constructGeom, so they are set up as Point instances like those a
// script creates.
Value newPoint(Vm& vm, const Value& x, const Value& y) {
    const Value args[] = {x, y};
    return constructGeom(vm, "Point", args);
}

// Only a call without arguments starts at (0, 0): Point(1) leaves y undefined.
Value construct(Vm&, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    // The two paths write in opposite orders, y first here and x first below. A watcher or setter
    // can see the difference, so keep each order.
    if (args.empty()) {
        self->set("y", Value(0));
        self->set("x", Value(0));
        return {};
    }
    self->set("x", arg(args, 0));
    self->set("y", arg(args, 1));
    return {};
}

double lengthOf(Vm& vm, Object* point) {
    // Each coordinate is read once into a local and then squared, so a getter runs once, and x is
    // finished before y is touched. For (3, 4) this gives the root of 9 + 16, which is 5.
    const Value x = point->get("x");
    const double x2 = ops::times(vm, x, x);
    const Value y = point->get("y");
    const double y2 = ops::times(vm, y, y);
    return std::sqrt(x2 + y2);
}

Value getLength(Vm& vm, Object* self, std::span<const Value>) {
    return self ? Value(lengthOf(vm, self)) : Value();
}

// The length cannot be set; assigning it changes nothing.
Value ignoreWrite(Vm&, Object*, std::span<const Value>) {
    return {};
}

Value clone(Vm& vm, Object* self, std::span<const Value>) {
    if (!self)
        return {};
    // y is read into a local first because the other coordinate is read inside the call below;
    // this fixes the order as y, then x.
    const Value y = self->get("y");
    return newPoint(vm, self->get("x"), y);
}

Value offset(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    // x is written before y is read, so a getter on y sees the moved x. The sum stays a Value
    // because plus may join text: "1" offset by 2 becomes "12".
    self->set("x", ops::plus(vm, self->get("x"), arg(args, 0)));
    self->set("y", ops::plus(vm, self->get("y"), arg(args, 1)));
    return {};
}

// Only points compare equal, and == rules apply: "1" equals 1.
Value equals(Vm& vm, Object* self, std::span<const Value> args) {
    const Value other = arg(args, 0);
    if (!self || !isGeomInstance(vm, other, "Point"))
        return false;
    Object* that = other.object();
    // The argument's coordinate is the left operand and is read first. When x differs, y is not
    // read at all.
    return vm.looseEquals(that->get("x"), self->get("x")) &&
           vm.looseEquals(that->get("y"), self->get("y"));
}

Value subtract(Vm& vm, Object* self, std::span<const Value> args) {
    Object* other = vm.toObject(arg(args, 0));
    if (!self)
        return {};
    // An argument that converts to no object supplies undefined for both coordinates, so the
    // arithmetic still runs and a point is still returned.
    const auto field = [&](const char* name) { return other ? other->get(name) : Value(); };
    const double y = ops::minus(vm, self->get("y"), field("y"));
    const double x = ops::minus(vm, self->get("x"), field("x"));
    return newPoint(vm, x, y);
}

Value add(Vm& vm, Object* self, std::span<const Value> args) {
    Object* other = vm.toObject(arg(args, 0));
    if (!self)
        return {};
    const auto field = [&](const char* name) { return other ? other->get(name) : Value(); };
    // Unlike subtract, which works in doubles, the sums are kept as Values so that joined text
    // reaches the new point unchanged.
    const Value y = ops::plus(vm, self->get("y"), field("y"));
    const Value x = ops::plus(vm, self->get("x"), field("x"));
    return newPoint(vm, x, y);
}

// Scales to `length`; a point of no (or no real) length stays as it is.
Value normalize(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    // The length is read as a property, so the accessor or whatever a script put in its place
    // decides the value.
    const Value current = self->get("length");
    if (ops::notGreater(vm, current, Value(0)))
        return {};
    // The factor is worked out once, before either write, since changing x would change the
    // length. Scaling (3, 4) to 10 gives 10 / 5 = 2 and so (6, 8).
    const double scale = ops::over(vm, arg(args, 0), current);
    self->set("x", ops::times(vm, self->get("x"), scale));
    self->set("y", ops::times(vm, self->get("y"), scale));
    return {};
}

Value toString(Vm& vm, Object* self, std::span<const Value>) {
    if (!self)
        return {};
    return ops::describeFields(vm, self, {{"x", "x"}, {"y", "y"}});
}

// Point.distance(a, b): the length of a.subtract(b), through the method.
Value distance(Vm& vm, Object*, std::span<const Value> args) {
    Object* first = vm.toObject(arg(args, 0));
    if (!first)
        return {};
    const Value second = arg(args, 1);
    // The second argument is passed on unconverted, as a span of one; subtract does its own
    // conversion. A script's replacement of subtract is therefore used here too.
    Object* difference = vm.toObject(vm.callMethod(first, "subtract", {&second, 1}));
    return difference ? difference->get("length") : Value();
}

// The angle is in radians, as std::sin and std::cos expect. A length of 2 at angle 0 gives (2, 0).
Value polar(Vm& vm, Object*, std::span<const Value> args) {
    const double length = vm.toNumber(arg(args, 0));
    const double angle = vm.toNumber(arg(args, 1));
    const double y = length * std::sin(angle);
    const double x = length * std::cos(angle);
    return newPoint(vm, x, y);
}

// The point at `f` of the way from b to a: f = 1 gives a, f = 0 gives b.
Value interpolate(Vm& vm, Object*, std::span<const Value> args) {
    Object* first = vm.toObject(arg(args, 0));
    Object* second = vm.toObject(arg(args, 1));
    const Value f = arg(args, 2);
    const auto field = [](Object* point, const char* name) {
        return point ? point->get(name) : Value();
    };
    // Computes b + (a - b) * f for one coordinate, reading b's once and using it twice. With a =
    // 10, b = 2 and f = 0.25 the step is 2 and the result 4. The last step is a script `+`, so a
    // text coordinate in b is joined with the step instead of added.
    const auto between = [&](const char* name) {
        const Value towards = field(second, name);
        const double step = ops::times(vm, ops::minus(vm, field(first, name), towards), f);
        return ops::plus(vm, towards, step);
    };
    const Value y = between("y");
    const Value x = between("x");
    return newPoint(vm, x, y);
}

} // namespace

void installPointClass(Vm& vm, Object* package) {
    // The class has to be defined first, because the next line fetches its constructor back out of
    // the package to hang the static functions on.
    Object* prototype = defineGeomClass(vm, package, "Point", construct);
    Object* constructor = package->get("Point").object();
    defineGeomMethod(vm, constructor, "distance", distance);
    defineGeomMethod(vm, constructor, "polar", polar);
    defineGeomMethod(vm, constructor, "interpolate", interpolate);

    defineGeomAccessor(vm, prototype, "length", getLength, ignoreWrite);
    defineGeomMethod(vm, prototype, "clone", clone);
    defineGeomMethod(vm, prototype, "offset", offset);
    defineGeomMethod(vm, prototype, "equals", equals);
    defineGeomMethod(vm, prototype, "subtract", subtract);
    defineGeomMethod(vm, prototype, "add", add);
    defineGeomMethod(vm, prototype, "normalize", normalize);
    defineGeomMethod(vm, prototype, "toString", toString);
}

} // namespace swf::avm1
