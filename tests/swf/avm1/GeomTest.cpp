// flash.geom: Point, Rectangle, Matrix and ColorTransform answer and print
// as the reference player's do, reach each other through the package (so
// replaced methods are used), and exist from SWF 8 on only.

#include "swf/avm1/Vm.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace swf::avm1;

namespace {

// A machine of SWF 8 with shorthands for the package's classes.
class Geom {
  public:
    // Version 8 is the lowest one that has the package, as the last test of this file checks, so
    // package() finds it here.
    Vm vm{8};

    // Looks the package up anew on each call, so a class that a test has replaced there is the one
    // make uses next. When the global has no flash object the result is null.
    Object* package() {
        Object* flash = vm.global()->get("flash").object();
        return flash ? flash->get("geom").object() : nullptr;
    }
    // Runs the constructor with just the arguments given. A shorter list leaves the rest missing,
    // which is how the cases reach the defaults and the undefined fields.
    Object* make(const char* name, std::vector<Value> args = {}) {
        return vm.construct(package()->get(name), args).object();
    }
    // The target becomes the method's object. Functions that belong to a class, such as Point's
    // distance, are called with the class itself as the target.
    Value call(Object* target, const char* method, std::vector<Value> args = {}) {
        return vm.callMethod(target, method, args);
    }
    // Converts by the machine's own rules, so an object goes through its script-side text
    // conversion and a number prints as a script would see it.
    std::string text(const Value& v) { return vm.toString(v); }
};

// One question to a machine of its own. Answers of all kinds are compared as text, so a boolean is
// expected as "true" and a number as "5".
struct Case {
    const char* what;
    std::function<Value(Geom&)> run;
    const char* expected;
};

// Builds a new machine for each case, so a point or matrix changed in one can't affect the next. A
// mismatch reports the case's name and the remaining cases still run.
void expectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Geom g;
        EXPECT_EQ(g.text(c.run(g)), c.expected) << c.what;
    }
}

// Methods that return a new point are compared directly, while normalize and offset change their
// target, so those cases return the point itself afterwards.
TEST(Geom, PointAnswersAsThePlayerDoes) {
    expectAll({
        {"default", [](Geom& g) { return Value(g.make("Point")); }, "(x=0, y=0)"},
        {"one argument leaves y undefined", [](Geom& g) { return Value(g.make("Point", {1})); },
         "(x=1, y=undefined)"},
        {"length",
         [](Geom& g) {
             // The square root of 3*3 + 4*4 is 5.
             return g.make("Point", {3, 4})->get("length");
         },
         "5"},
        {"length cannot be set",
         [](Geom& g) {
             Object* p = g.make("Point", {3, 4});
             // The write has no effect: length is still worked out from x and y, giving 5 and not
             // 1.
             p->set("length", Value(1));
             return p->get("length");
         },
         "5"},
        {"add",
         [](Geom& g) {
             return g.call(g.make("Point", {1, 2}), "add", {g.make("Point", {10, 20})});
         },
         "(x=11, y=22)"},
        {"add joins text",
         [](Geom& g) {
             // The sum follows the script's + operator. "a" + 1 joins to "a1", while 2 + 2 stays a
             // number and gives 4.
             return g.call(g.make("Point", {Value("a"), 2}), "add", {g.make("Point", {1, 2})});
         },
         "(x=a1, y=4)"},
        {"subtract",
         [](Geom& g) {
             return g.call(g.make("Point", {1, 2}), "subtract", {g.make("Point", {3, 5})});
         },
         "(x=-2, y=-3)"},
        {"equals uses ==",
         [](Geom& g) {
             // The text "1" and the number 1 are equal under ==, which converts before it
             // compares. A strict comparison would answer false.
             return g.call(g.make("Point", {1, 2}), "equals", {g.make("Point", {Value("1"), 2})});
         },
         "true"},
        {"equals wants a point",
         [](Geom& g) {
             // This object holds the same x and y as the point but was not made by Point, so
             // matching members alone are not enough.
             Object* plain = g.vm.newObject();
             plain->set("x", Value(1));
             plain->set("y", Value(2));
             return g.call(g.make("Point", {1, 2}), "equals", {plain});
         },
         "false"},
        {"clone",
         [](Geom& g) {
             return g.call(g.make("Point", {7, 8}), "clone");
         },
         "(x=7, y=8)"},
        {"normalize",
         [](Geom& g) {
             // The length is 5, so reaching 10 scales both coordinates by 10 / 5 = 2: 3 becomes 6
             // and 4 becomes 8.
             Object* p = g.make("Point", {3, 4});
             g.call(p, "normalize", {10});
             return Value(p);
         },
         "(x=6, y=8)"},
        {"normalize leaves a zero point",
         [](Geom& g) {
             // A zero point has length 0 and no direction to scale along. It must stay at zero and
             // not turn into NaN through 10 / 0.
             Object* p = g.make("Point");
             g.call(p, "normalize", {10});
             return Value(p);
         },
         "(x=0, y=0)"},
        {"offset",
         [](Geom& g) {
             Object* p = g.make("Point", {1, 1});
             g.call(p, "offset", {2, -3});
             return Value(p);
         },
         "(x=3, y=-2)"},
        {"distance",
         [](Geom& g) {
             // The differences are 6 and 8, and the square root of 36 + 64 is 10.
             return g.call(g.package()->get("Point").object(), "distance",
                           {g.make("Point", {0, 0}), g.make("Point", {6, 8})});
         },
         "10"},
        {"interpolate",
         [](Geom& g) {
             // The fraction is the weight of the first point: 10 * 0.25 + 0 * 0.75 = 2.5.
             // Weighting the second point instead would give 7.5.
             return g.call(g.package()->get("Point").object(), "interpolate",
                           {g.make("Point", {10, 10}), g.make("Point", {0, 0}), 0.25});
         },
         "(x=2.5, y=2.5)"},
        {"polar",
         [](Geom& g) {
             // The length comes first and the angle second: 2 * cos(0) = 2 and 2 * sin(0) = 0.
             // Swapped, they would give a point at zero.
             return g.call(g.package()->get("Point").object(), "polar", {2, 0});
         },
         "(x=2, y=0)"},
    });
}

TEST(Geom, RectangleAnswersAsThePlayerDoes) {
    // The cases below capture this helper by reference. That holds because expectAll runs them all
    // before the test function returns; a case kept for longer would need its own copy.
    const auto rect = [](Geom& g, double x, double y, double w, double h) {
        return g.make("Rectangle", {x, y, w, h});
    };
    expectAll({
        {"default", [](Geom& g) { return Value(g.make("Rectangle")); }, "(x=0, y=0, w=0, h=0)"},
        {"right and bottom",
         [&](Geom& g) {
             // The edges are derived from position and size: 1 + 3 = 4 and 2 + 4 = 6.
             Object* r = rect(g, 1, 2, 3, 4);
             return Value(g.text(r->get("right")) + "," + g.text(r->get("bottom")));
         },
         "4,6"},
        {"setting left keeps the right edge",
         [&](Geom& g) {
             // The right edge lies at 10 + 10 = 20. Moving left to 5 must widen the rectangle to
             // 20 - 5 = 15, unlike setting x, which is a plain position.
             Object* r = rect(g, 10, 10, 10, 10);
             r->set("left", Value(5));
             return Value(r);
         },
         "(x=5, y=10, w=15, h=10)"},
        {"topLeft is a point", [&](Geom& g) { return rect(g, 1, 2, 3, 4)->get("topLeft"); },
         "(x=1, y=2)"},
        {"bottomRight", [&](Geom& g) { return rect(g, 1, 2, 3, 4)->get("bottomRight"); },
         "(x=4, y=6)"},
        {"size", [&](Geom& g) { return rect(g, 1, 2, 3, 4)->get("size"); }, "(x=3, y=4)"},
        {"contains takes the left edge",
         [&](Geom& g) {
             // The top left corner itself counts as inside.
             return g.call(rect(g, 0, 0, 10, 10), "contains", {0, 0});
         },
         "true"},
        {"contains leaves the right edge out",
         [&](Geom& g) {
             // The right edge is at 0 + 10 = 10 and a point on it is outside, so rectangles placed
             // side by side never both contain a point on their shared edge.
             return g.call(rect(g, 0, 0, 10, 10), "contains", {10, 5});
         },
         "false"},
        {"containsRectangle",
         [&](Geom& g) {
             // The inner right and bottom edges are at 2 + 8 = 10, the same as the outer ones.
             // Touching edges are allowed here, although contains rejects a point at 10.
             return g.call(rect(g, 0, 0, 10, 10), "containsRectangle", {rect(g, 2, 2, 8, 8)});
         },
         "true"},
        {"intersection",
         [&](Geom& g) {
             // The overlap runs from the larger left edge, 5, to the smaller right edge, 10, and
             // likewise from top to bottom.
             return g.call(rect(g, 0, 0, 10, 10), "intersection", {rect(g, 5, 5, 10, 10)});
         },
         "(x=5, y=5, w=5, h=5)"},
        {"no intersection is empty",
         [&](Geom& g) {
             // With no overlap the result is all zeros, not a rectangle of negative size.
             return g.call(rect(g, 0, 0, 10, 10), "intersection", {rect(g, 20, 20, 1, 1)});
         },
         "(x=0, y=0, w=0, h=0)"},
        {"intersects",
         [&](Geom& g) {
             // The two share only the line x = 10, which has no area, so they do not intersect.
             return g.call(rect(g, 0, 0, 10, 10), "intersects", {rect(g, 10, 0, 5, 5)});
         },
         "false"},
        {"union",
         [&](Geom& g) { return g.call(rect(g, 0, 0, 1, 1), "union", {rect(g, 5, 5, 1, 2)}); },
         "(x=0, y=0, w=6, h=7)"},
        {"union with an empty one clones the other",
         [&](Geom& g) { return g.call(rect(g, 0, 0, 0, 0), "union", {rect(g, 5, 5, 1, 2)}); },
         "(x=5, y=5, w=1, h=2)"},
        {"inflate",
         [&](Geom& g) {
             // Each amount is applied on both sides: x is 5 - 1 = 4 and w is 10 + 2 * 1 = 12, y is
             // 5 - 2 = 3 and h is 10 + 2 * 2 = 14.
             Object* r = rect(g, 5, 5, 10, 10);
             g.call(r, "inflate", {1, 2});
             return Value(r);
         },
         "(x=4, y=3, w=12, h=14)"},
        {"isEmpty with no height", [&](Geom& g) { return g.call(rect(g, 0, 0, 5, 0), "isEmpty"); },
         "true"},
        {"equals",
         [&](Geom& g) { return g.call(rect(g, 1, 2, 3, 4), "equals", {rect(g, 1, 2, 3, 4)}); },
         "true"},
    });
}

// A point maps to x' = a*x + c*y + tx and y' = b*x + d*y + ty; the expected numbers below follow
// from that. Most of the methods change the matrix in place, so those cases return it after the
// call.
TEST(Geom, MatrixAnswersAsThePlayerDoes) {
    expectAll({
        {"identity by default", [](Geom& g) { return Value(g.make("Matrix")); },
         "(a=1, b=0, c=0, d=1, tx=0, ty=0)"},
        {"translate and transformPoint",
         [](Geom& g) {
             Object* m = g.make("Matrix");
             // The order matters. Scaling after the translation scales that too, giving tx = 20
             // and ty = 60, so the point (1, 1) lands at 2 + 20 = 22 and 3 + 60 = 63.
             g.call(m, "translate", {10, 20});
             g.call(m, "scale", {2, 3});
             return g.call(m, "transformPoint", {g.make("Point", {1, 1})});
         },
         "(x=22, y=63)"},
        {"deltaTransformPoint ignores the translation",
         [](Geom& g) {
             Object* m = g.make("Matrix", {2, 0, 0, 2, 100, 100});
             return g.call(m, "deltaTransformPoint", {g.make("Point", {1, 1})});
         },
         "(x=2, y=2)"},
        {"rotate a quarter turn",
         [](Geom& g) {
             Object* m = g.make("Matrix");
             // Half of M_PI is only the nearest double to a quarter turn, so its cosine is a tiny
             // number and not 0. The expected text keeps that remainder on purpose.
             g.call(m, "rotate", {M_PI / 2});
             return g.call(m, "transformPoint", {g.make("Point", {1, 0})});
         },
         "(x=6.12323399573677e-17, y=1)"},
        {"invert an unskewed matrix",
         [](Geom& g) {
             // Each scale becomes its reciprocal, and the translation is undone in the new scale:
             // -10 / 2 = -5 and -20 / 4 = -5.
             Object* m = g.make("Matrix", {2, 0, 0, 4, 10, 20});
             g.call(m, "invert");
             return Value(m);
         },
         "(a=0.5, b=0, c=0, d=0.25, tx=-5, ty=-5)"},
        {"invert a skewed matrix",
         [](Geom& g) {
             // The determinant is 1*1 - 1*0 = 1, so b only changes sign. The translation mixes
             // both axes: tx = 0*4 - 1*3 = -3 and ty = 1*3 - 1*4 = -1.
             Object* m = g.make("Matrix", {1, 1, 0, 1, 3, 4});
             g.call(m, "invert");
             return Value(m);
         },
         "(a=1, b=-1, c=0, d=1, tx=-3, ty=-1)"},
        {"a singular matrix inverts to the identity",
         [](Geom& g) {
             // The determinant 1*1 - 1*1 is 0 and no inverse exists. The result is the whole
             // identity, so the translation 3, 4 is dropped as well.
             Object* m = g.make("Matrix", {1, 1, 1, 1, 3, 4});
             g.call(m, "invert");
             return Value(m);
         },
         "(a=1, b=0, c=0, d=1, tx=0, ty=0)"},
        {"concat",
         [](Geom& g) {
             // The matrix's own mapping comes first and the argument's second: a = 1*7 + 2*9 = 25,
             // and tx = 5*7 + 6*9 + 11 = 100.
             Object* m = g.make("Matrix", {1, 2, 3, 4, 5, 6});
             g.call(m, "concat", {g.make("Matrix", {7, 8, 9, 10, 11, 12})});
             return Value(m);
         },
         "(a=25, b=28, c=57, d=64, tx=100, ty=112)"},
        {"createBox",
         [](Geom& g) {
             Object* m = g.make("Matrix");
             // The arguments are the two scales, the rotation and then the translation. With
             // rotation 0 the scales land in a and d unchanged.
             g.call(m, "createBox", {2, 3, 0, 4, 5});
             return Value(m);
         },
         "(a=2, b=0, c=0, d=3, tx=4, ty=5)"},
        {"createBox without a rotation",
         [](Geom& g) {
             Object* m = g.make("Matrix");
             // The missing rotation is undefined, whose sine and cosine are NaN in this version,
             // and that spreads to all four coefficients. The missing translation still reads as
             // 0.
             g.call(m, "createBox", {2, 3});
             return Value(m);
         },
         "(a=NaN, b=NaN, c=NaN, d=NaN, tx=0, ty=0)"},
        {"createGradientBox",
         [](Geom& g) {
             Object* m = g.make("Matrix");
             // The scales are 1638.4 / 1638.4 = 1 and 819.2 / 1638.4 = 0.5. The translation moves
             // to the middle of the box: 10 + 1638.4 / 2 = 829.2 and 20 + 819.2 / 2 = 429.6.
             g.call(m, "createGradientBox", {1638.4, 819.2, 0, 10, 20});
             return Value(m);
         },
         "(a=1, b=0, c=0, d=0.5, tx=829.2, ty=429.6)"},
        {"clone",
         [](Geom& g) {
             return g.call(g.make("Matrix", {1, 2, 3, 4, 5, 6}), "clone");
         },
         "(a=1, b=2, c=3, d=4, tx=5, ty=6)"},
    });
}

TEST(Geom, ColorTransformAnswersAsThePlayerDoes) {
    expectAll({
        {"identity by default", [](Geom& g) { return Value(g.make("ColorTransform")); },
         "(redMultiplier=1, greenMultiplier=1, blueMultiplier=1, alphaMultiplier=1, "
         "redOffset=0, greenOffset=0, blueOffset=0, alphaOffset=0)"},
        {"arguments in order",
         [](Geom& g) {
             return Value(g.make("ColorTransform", {0.5, 2, 1, 1, 10, 20, 30, 40}));
         },
         "(redMultiplier=0.5, greenMultiplier=2, blueMultiplier=1, alphaMultiplier=1, "
         "redOffset=10, greenOffset=20, blueOffset=30, alphaOffset=40)"},
        {"setting rgb",
         [](Geom& g) {
             Object* t = g.make("ColorTransform");
             // The bytes 0x12, 0x34 and 0x56 become the offsets 18, 52 and 86. The colour
             // multipliers drop to 0 so that only the offsets remain, while the alpha pair is left
             // alone.
             t->set("rgb", Value(0x123456));
             return Value(t);
         },
         "(redMultiplier=0, greenMultiplier=0, blueMultiplier=0, alphaMultiplier=1, "
         "redOffset=18, greenOffset=52, blueOffset=86, alphaOffset=0)"},
        {"rgb from the offsets",
         [](Geom& g) {
             // The offsets are packed as 1 * 65536 + 2 * 256 + 3 = 66051; the multipliers play no
             // part.
             return g.make("ColorTransform", {1, 1, 1, 1, 1, 2, 3, 0})->get("rgb");
         },
         "66051"},
        {"concat applies the argument first",
         [](Geom& g) {
             Object* t = g.make("ColorTransform", {2, 1, 1, 1, 10, 0, 0, 0});
             // A red value r becomes 3r + 5 and then 2 * (3r + 5) + 10 = 6r + 20. The other order
             // would give the offset 3 * 10 + 5 = 35.
             g.call(t, "concat", {g.make("ColorTransform", {3, 1, 1, 1, 5, 0, 0, 0})});
             return Value(g.text(t->get("redMultiplier")) + "," + g.text(t->get("redOffset")));
         },
         "6,20"},
    });
}

TEST(Geom, MethodsGoThroughThePackageAndTheObject) {
    Geom g;
    // A replaced Point class is what add builds from.
    Object* point = g.make("Point", {1, 2});
    // The point was made before the swap and keeps its own add method. That method looks up Point
    // in the package when it runs, so it now builds a Rectangle from two arguments and leaves w
    // and h undefined.
    g.package()->set("Point", g.package()->get("Rectangle"));
    EXPECT_EQ(g.text(g.call(point, "add", {point})), "(x=2, y=4, w=undefined, h=undefined)");

    // A Rectangle's accessors are the prototype's, visible to for..in.
    Geom h;
    Object* rect = h.make("Rectangle", {1, 2, 3, 4});
    EXPECT_FALSE(rect->hasOwn("right"));
    const auto keys = rect->enumerableKeys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "right"), keys.end());
}

TEST(Geom, ThePackageExistsFromVersionEightOn) {
    for (int version = 5; version <= 8; ++version) {
        // Makes the machine directly, because Geom is fixed to version 8.
        Vm vm(version);
        EXPECT_EQ(vm.global()->get("flash").isUndefined(), version < 8) << version;
    }
}

} // namespace
