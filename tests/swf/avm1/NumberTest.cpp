// Number.prototype.toString(radix): the 32-bit integer in another base,
// the way the reference player writes it, garbage digits included.

#include "swf/avm1/Vm.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace swf::avm1;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::string inRadix(double number, const Value& radix) {
    Vm vm(8);
    Object* boxed = vm.toObject(Value(number));
    const Value args[] = {radix};
    return vm.toString(vm.callMethod(boxed, "toString", args));
}

TEST(Number, ToStringWritesOtherBasesAsThePlayerDoes) {
    struct Case {
        double number;
        Value radix;
        const char* expected;
    };
    const Case cases[] = {
        {255, 16.0, "ff"},
        {-255, 16.0, "-ff"},
        {255.9, 16.0, "ff"},
        {-2.5, 2.0, "-10"},
        {0.5, 2.0, "0"},
        {2147483647, 36.0, "zik0zj"},
        {35, Value("36"), "z"},
        {10, 2.9, "1010"},
        // A radix outside 2..36 (or none that reads as a number) is ten.
        {5.5, 1.0, "5.5"},
        {5.5, 37.0, "5.5"},
        {5.5, Value("x"), "5.5"},
        {5.5, Value(), "5.5"},
        {12, 4294967298.0, "12"},
        // Out of the integer range the player works on the smallest integer,
        // whose digits come out below '0'.
        {std::nan(""), 3.0, "-/.//./..././/0.0./0."},
        {4294967296.0, 16.0, "-(0000000"},
        {-kInfinity, 2.0, "-/0000000000000000000000000000000"},
    };
    for (const Case& c : cases) {
        Vm vm(8);
        EXPECT_EQ(inRadix(c.number, c.radix), c.expected)
            << c.number << ".toString(" << vm.toString(c.radix) << ")";
    }
}

TEST(Number, ToStringWithoutARadixIsTheDecimalText) {
    Vm vm(8);
    Object* boxed = vm.toObject(Value(0.1));
    EXPECT_EQ(vm.toString(vm.callMethod(boxed, "toString", {})), "0.1");
    // Not a number inside: no text at all.
    Object* text = vm.toObject(Value("7"));
    const Value method = vm.protos().number->get("toString");
    EXPECT_TRUE(vm.call(method, text, {}).isUndefined());
}

} // namespace
