// flash.geom.Matrix: a, b, c, d, tx and ty of a 2-D affine transform. The
// methods go through the object and each other (rotate and scale concat,
// createBox rotates and scales), as the player's own do.

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/GeomPackage.h"
#include "swf/avm1/globals/ScriptArithmetic.h"

#include <cmath>

namespace swf::avm1 {

namespace {

// The order is that of the constructor's parameters. construct and clone both pair fields with
// arguments by index, so a change here must keep to it.
constexpr const char* kFields[] = {"a", "b", "c", "d", "tx", "ty"};

// A null object reads as undefined in every field, which lets concat and the point methods go on
// when their argument is no object.
Value field(Object* object, const char* name) {
    return object ? object->get(name) : Value();
}

Value newMatrix(Vm& vm, double a, double b, double c, double d) {
    const Value args[] = {a, b, c, d, Value(0), Value(0)};
    return constructGeom(vm, "Matrix", args);
}

Value newPoint(Vm& vm, const Value& x, const Value& y) {
    const Value args[] = {x, y};
    return constructGeom(vm, "Point", args);
}

void makeIdentity(Object* self) {
    self->set("d", Value(1));
    self->set("a", Value(1));
    self->set("c", Value(0));
    self->set("b", Value(0));
    self->set("ty", Value(0));
    self->set("tx", Value(0));
}

// Only a call without arguments gives the identity: Matrix(2) leaves the
// rest undefined.
Value construct(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    if (args.empty()) {
        // Called by name rather than through makeIdentity, so an `identity` that a script has put
        // in its place is the one that runs.
        vm.callMethod(self, "identity", {});
        return {};
    }
    for (std::size_t i = 0; i < std::size(kFields); ++i)
        self->set(kFields[i], arg(args, i));
    return {};
}

Value identity(Vm&, Object* self, std::span<const Value>) {
    if (self)
        makeIdentity(self);
    return {};
}

Value clone(Vm& vm, Object* self, std::span<const Value>) {
    if (!self)
        return {};
    Value values[std::size(kFields)];
    // Reads from ty back to a, but stores each value at its own index, so the constructor still
    // gets them in order. The order of reading shows only to scripts with getters on these fields.
    for (std::size_t i = std::size(kFields); i-- > 0;)
        values[i] = self->get(kFields[i]);
    return constructGeom(vm, "Matrix", values);
}

// NaN is not equal to 0, so a NaN skew term counts as non-zero and sends concat through the full
// calculation.
bool nonZero(Vm& vm, const Value& v) {
    return !vm.looseEquals(v, Value(0));
}

// this = this followed by m. The skew terms are worked out only when either
// matrix has any, as the player reads them only then.
Value concat(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    Object* m = vm.toObject(arg(args, 0));
    const auto mine = [&](const char* name) { return self->get(name); };
    const auto theirs = [&](const char* name) { return field(m, name); };
    // For a matrix with a = d = 2 and tx = 10, followed by a quarter turn (0, 1, -1, 0), these
    // products all come to 0. The skew part then adds b = 2 * 1 = 2, c = 2 * -1 = -2 and ty = 10 *
    // 1 = 10.
    double a = ops::times(vm, mine("a"), theirs("a"));
    double d = ops::times(vm, mine("d"), theirs("d"));
    double b = 0;
    double c = 0;
    Value tx = ops::plus(vm, ops::times(vm, mine("tx"), theirs("a")), theirs("tx"));
    Value ty = ops::plus(vm, ops::times(vm, mine("ty"), theirs("d")), theirs("ty"));
    if (nonZero(vm, mine("b")) || nonZero(vm, mine("c")) || nonZero(vm, theirs("b")) ||
        nonZero(vm, theirs("c"))) {
        a += ops::times(vm, mine("b"), theirs("c"));
        d += ops::times(vm, mine("c"), theirs("b"));
        b += ops::times(vm, mine("a"), theirs("b")) + ops::times(vm, mine("b"), theirs("d"));
        c += ops::times(vm, mine("c"), theirs("a")) + ops::times(vm, mine("d"), theirs("c"));
        tx = ops::plus(vm, tx, ops::times(vm, mine("ty"), theirs("c")));
        ty = ops::plus(vm, ty, ops::times(vm, mine("tx"), theirs("b")));
    }
    // Nothing is stored until all terms are worked out. The products need the old values, and m
    // may be this very object, as in m.concat(m).
    self->set("a", a);
    self->set("b", b);
    self->set("c", c);
    self->set("d", d);
    self->set("tx", tx);
    self->set("ty", ty);
    return {};
}

// An unskewed matrix inverts per axis (a zero scale becomes an infinite
// one); a singular one becomes the identity.
Value invert(Vm& vm, Object* self, std::span<const Value>) {
    if (!self)
        return {};
    if (vm.looseEquals(self->get("b"), Value(0)) && vm.looseEquals(self->get("c"), Value(0))) {
        self->set("a", 1 / vm.toNumber(self->get("a")));
        self->set("d", 1 / vm.toNumber(self->get("d")));
        self->set("c", Value(0));
        self->set("b", Value(0));
        // `a` already holds its inverse here, so these two lines must stay below the ones that set
        // a and d. With a = 2 and tx = 10, a becomes 0.5 and tx becomes -0.5 * 10 = -5. A zero
        // scale with a zero offset gives NaN, infinity times 0.
        self->set("tx", -vm.toNumber(self->get("a")) * vm.toNumber(self->get("tx")));
        self->set("ty", -vm.toNumber(self->get("d")) * vm.toNumber(self->get("ty")));
        return {};
    }
    // Copied to locals because each inverse term needs values that the sets below overwrite.
    const double a = vm.toNumber(self->get("a"));
    const double b = vm.toNumber(self->get("b"));
    const double c = vm.toNumber(self->get("c"));
    const double d = vm.toNumber(self->get("d"));
    const double determinant = a * d - b * c;
    // Only an exact zero counts as singular. A NaN determinant passes this test and spreads to the
    // fields.
    if (determinant == 0) {
        vm.callMethod(self, "identity", {});
        return {};
    }
    const double scale = 1 / determinant;
    self->set("a", d * scale);
    self->set("b", -b * scale);
    self->set("c", -c * scale);
    self->set("d", a * scale);
    const Value ty = self->get("ty");
    const Value tx = self->get("tx");
    const Value point = newPoint(vm, tx, ty);
    // The inverse offset is the old one sent through the inverted a, b, c and d, then negated, so
    // those four must be stored first. For (0, 1, -1, 0) with tx = 10, ty = 0 the inverse is (0,
    // -1, 1, 0); the point (10, 0) moves to (0, -10), leaving tx = 0 and ty = 10.
    Object* moved = vm.toObject(vm.callMethod(self, "deltaTransformPoint", {&point, 1}));
    self->set("tx", -vm.toNumber(field(moved, "x")));
    self->set("ty", -vm.toNumber(field(moved, "y")));
    return {};
}

// Rotation has no default: leaving it out fills the matrix with NaN.
Value createBox(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    // The defaults go by the number of arguments: an undefined that the script passes itself is
    // kept, not turned into 0.
    const Value tx = args.size() < 4 ? Value(0) : args[3];
    const Value ty = args.size() < 5 ? Value(0) : args[4];
    vm.callMethod(self, "identity", {});
    const Value rotation = arg(args, 2);
    vm.callMethod(self, "rotate", {&rotation, 1});
    const Value scales[] = {arg(args, 0), arg(args, 1)};
    // Scaling comes after the turn, so the first factor acts on a and c and the second on b and d.
    // A quarter turn (0, 1, -1, 0) scaled by 2 and 3 ends as (0, 3, -2, 0).
    vm.callMethod(self, "scale", scales);
    // Set last, since the concat behind rotate and scale would turn and scale an offset that was
    // already in place.
    self->set("tx", tx);
    self->set("ty", ty);
    return {};
}

// A box for gradients, whose square is 1638.4 pixels wide, centred on
// (tx + width / 2, ty + height / 2).
Value createGradientBox(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    const Value width = arg(args, 0);
    const Value height = arg(args, 1);
    const Value rotation = args.size() < 3 ? Value(0) : args[2];
    const Value tx = args.size() < 4 ? Value(0) : args[3];
    const Value ty = args.size() < 5 ? Value(0) : args[4];
    const Value boxY = ops::plus(vm, ty, ops::over(vm, height, Value(2)));
    const Value boxX = ops::plus(vm, tx, ops::over(vm, width, Value(2)));
    // A width of 819.2 gives 819.2 / 1638.4 = 0.5; with tx = 10 the centre is at 10 + 409.6 =
    // 419.6. createBox stores that centre as the offset unchanged.
    const double scaleY = ops::over(vm, height, Value(1638.4));
    const double scaleX = ops::over(vm, width, Value(1638.4));
    const Value boxArgs[] = {scaleX, scaleY, rotation, boxX, boxY};
    vm.callMethod(self, "createBox", boxArgs);
    return {};
}

Value rotate(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    const double angle = vm.toNumber(arg(args, 0));
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    // The angle is in radians. A quarter turn gives (0, 1, -1, 0), which takes the point (1, 0) to
    // (0, 1). Since concat applies it after what the matrix does already, the offset turns as
    // well.
    const Value turn = newMatrix(vm, cosine, sine, -sine, cosine);
    vm.callMethod(self, "concat", {&turn, 1});
    return {};
}

Value scale(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    const Value factors = newMatrix(vm, vm.toNumber(arg(args, 0)), 0, 0, vm.toNumber(arg(args, 1)));
    // The offset is scaled along with the rest: scale(2, 3) turns tx = 10, ty = 10 into 20 and 30.
    vm.callMethod(self, "concat", {&factors, 1});
    return {};
}

Value translate(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    // Moves the offset alone, without regard to a, b, c and d, so a translation after a scale is
    // not itself scaled.
    self->set("tx", ops::plus(vm, self->get("tx"), arg(args, 0)));
    self->set("ty", ops::plus(vm, self->get("ty"), arg(args, 1)));
    return {};
}

// Leaves tx and ty out, so it suits distances rather than positions. invert relies on that, as its
// own offset is still the old one when it calls this.
Value deltaTransformPoint(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    Object* point = vm.toObject(arg(args, 0));
    const double y = ops::times(vm, self->get("d"), field(point, "y")) +
                     ops::times(vm, self->get("b"), field(point, "x"));
    const double x = ops::times(vm, self->get("a"), field(point, "x")) +
                     ops::times(vm, self->get("c"), field(point, "y"));
    return newPoint(vm, x, y);
}

// The same products with the offset added at the end: a = 2, d = 3, tx = 10, ty = 20 and no skew
// take (1, 1) to (12, 23). The result is a new Point, and the argument keeps its values.
Value transformPoint(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    Object* point = vm.toObject(arg(args, 0));
    const double linearY = ops::times(vm, self->get("d"), field(point, "y")) +
                           ops::times(vm, self->get("b"), field(point, "x"));
    const Value y = ops::plus(vm, linearY, self->get("ty"));
    const double linearX = ops::times(vm, self->get("a"), field(point, "x")) +
                           ops::times(vm, self->get("c"), field(point, "y"));
    const Value x = ops::plus(vm, linearX, self->get("tx"));
    return newPoint(vm, x, y);
}

Value toString(Vm& vm, Object* self, std::span<const Value>) {
    if (!self)
        return {};
    return ops::describeFields(
        vm, self, {{"a", "a"}, {"b", "b"}, {"c", "c"}, {"d", "d"}, {"tx", "tx"}, {"ty", "ty"}});
}

} // namespace

void installMatrixClass(Vm& vm, Object* package) {
    // No allocator is passed, so the six fields are plain properties and the methods work on
    // whatever object they are called on.
    Object* prototype = defineGeomClass(vm, package, "Matrix", construct);
    defineGeomMethod(vm, prototype, "concat", concat);
    defineGeomMethod(vm, prototype, "invert", invert);
    defineGeomMethod(vm, prototype, "createBox", createBox);
    defineGeomMethod(vm, prototype, "createGradientBox", createGradientBox);
    defineGeomMethod(vm, prototype, "clone", clone);
    defineGeomMethod(vm, prototype, "identity", identity);
    defineGeomMethod(vm, prototype, "rotate", rotate);
    defineGeomMethod(vm, prototype, "translate", translate);
    defineGeomMethod(vm, prototype, "scale", scale);
    defineGeomMethod(vm, prototype, "deltaTransformPoint", deltaTransformPoint);
    defineGeomMethod(vm, prototype, "transformPoint", transformPoint);
    defineGeomMethod(vm, prototype, "toString", toString);
}

} // namespace swf::avm1
