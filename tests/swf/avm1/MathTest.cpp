// Math: its answers (missing arguments, NaN, rounding) as the reference
// player gives them, its constants, and its seeded random numbers.

#include "ScriptFixture.h"
#include "swf/avm1/Vm.h"
#include "swf/format/ActionCodes.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace swf;
using namespace swf::avm1;
using namespace swf::test;

namespace {

// Math.name(args…) on a fresh machine, printed as trace prints it.
std::string mathCall(int version, const std::string& name, const std::vector<Value>& args) {
    // A machine for each call keeps the cases independent of one another and lets each one choose
    // its version.
    Vm vm(version);
    Object* math = vm.global()->get("Math").object();
    // A missing object becomes a text that no case expects, so the comparison fails with a
    // readable message.
    if (!math)
        return "no Math";
    return vm.toString(vm.callMethod(math, name, args));
}

// The version is last and defaults to 8, so only cases whose answer depends on the version, mainly
// those with undefined, need to name one.
struct Case {
    const char* function;
    std::vector<Value> args;
    const char* expected;
    int version = 8;
};

// An explicit undefined converts to 0 up to version 6 and to NaN from 7 on. So in version 6 acos
// gives acos(0) = 1.57 and exp gives 1. An empty list is something else: there the argument is
// missing. The case of min with "4" and "10" shows that text is compared as numbers, since as text
// "10" would come first.
TEST(Math, FunctionsAnswerAsThePlayerDoes) {
    const Value nan(std::nan(""));
    const Value undefined;
    // Held as a Value, which is why the cases go through number() to negate it.
    const Value infinity(std::numeric_limits<double>::infinity());
    const Case cases[] = {
        {"abs", {-15.0}, "15"},
        {"abs", {Value("-3")}, "3"},
        {"abs", {}, "NaN"},
        {"abs", {undefined}, "0", 6},
        {"abs", {undefined}, "NaN", 7},
        {"acos", {0.5}, "1.0471975511966"},
        {"acos", {2.0}, "NaN"},
        {"acos", {undefined}, "1.5707963267949", 6},
        {"asin", {-0.5}, "-0.523598775598299"},
        {"atan", {-infinity.number()}, "-1.5707963267949"},
        {"ceil", {-0.5}, "0"},
        {"cos", {1.0}, "0.54030230586814"},
        {"exp", {1.0}, "2.71828182845905"},
        {"exp", {undefined}, "1", 6},
        {"floor", {-0.5}, "-1"},
        {"log", {0.0}, "-Infinity"},
        {"log", {-1.0}, "NaN"},
        {"log", {undefined}, "-Infinity", 5},
        {"sin", {100.0}, "-0.506365641109759"},
        {"sqrt", {2.0}, "1.4142135623731"},
        {"tan", {-100.0}, "0.587213915156929"},
        // Two arguments: a missing one reads as NaN, undefined by the
        // version's rule.
        {"atan2", {1.0, 1.0}, "0.785398163397448"},
        {"atan2", {1.0}, "NaN"},
        {"atan2", {1.0, undefined}, "1.5707963267949", 6},
        {"atan2", {1.0, undefined}, "NaN", 7},
        {"atan2", {-infinity.number(), infinity}, "-0.785398163397448"},
        {"pow", {2.0, 10.0}, "1024"},
        {"pow", {-2.0, -1.0}, "-0.5"},
        {"pow", {-2.0, 0.5}, "NaN"},
        {"pow", {}, "NaN"},
        {"pow", {2.0}, "NaN"},
        {"pow", {1.0}, "1"},
        // Only the first two arguments count; none gives the empty extreme.
        {"max", {}, "-Infinity"},
        {"max", {1.0}, "NaN"},
        {"max", {1.0, 2.0, 3.0}, "2"},
        {"max", {infinity, -infinity.number()}, "Infinity"},
        {"max", {0.0, nan}, "NaN"},
        {"max", {0.0, undefined}, "0", 6},
        {"max", {0.0, undefined}, "NaN", 7},
        {"min", {}, "Infinity"},
        {"min", {1.0, 2.0, 0.0}, "1"},
        {"min", {-1.0, -2.0}, "-2"},
        {"min", {Value("4"), Value("10")}, "4"},
        // Halves round up, negative ones too.
        {"round", {0.5}, "1"},
        {"round", {2.5}, "3"},
        {"round", {-2.5}, "-2"},
        {"round", {-0.5}, "0"},
        {"round", {-0.9}, "-1"},
        {"round", {Value("")}, "NaN"},
        {"round", {}, "NaN"},
        {"round", {undefined}, "0", 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mathCall(c.version, c.function, c.args), c.expected)
            << "Math." << c.function << " with " << c.args.size() << " arguments, SWF "
            << c.version;
}

TEST(Math, ConstantsPrintWithFifteenDigits) {
    // Trailing zeros are dropped after rounding to fifteen digits: the square root of 2 rounds to
    // 1.41421356237310 and prints one digit shorter.
    const std::pair<const char*, const char*> constants[] = {
        {"E", "2.71828182845905"},        {"LN10", "2.30258509299405"},
        {"LN2", "0.693147180559945"},     {"LOG10E", "0.434294481903252"},
        {"LOG2E", "1.44269504088896"},    {"PI", "3.14159265358979"},
        {"SQRT1_2", "0.707106781186548"}, {"SQRT2", "1.4142135623731"},
    };
    Vm vm(8);
    Object* math = vm.global()->get("Math").object();
    ASSERT_NE(math, nullptr);
    for (const auto& [name, expected] : constants)
        EXPECT_EQ(vm.toString(math->get(name)), expected) << name;
}

TEST(Math, MembersAreHiddenReadOnlyAndPermanent) {
    Vm vm(8);
    Object* math = vm.global()->get("Math").object();
    ASSERT_NE(math, nullptr);
    // No member shows up in for..in, although they can all be read by name.
    EXPECT_TRUE(math->enumerableKeys().empty());
    // The write is ignored without an error, and PI keeps its value.
    math->set("PI", Value(3.0));
    EXPECT_EQ(vm.toString(math->get("PI")), "3.14159265358979");
    // The removal reports failure, and the next check makes sure that the function really is still
    // there.
    EXPECT_FALSE(math->remove("max"));
    EXPECT_EQ(vm.typeOf(math->get("max")), "function");
    EXPECT_EQ(math->proto(), vm.protos().object);
}

// Both machines start from the same seed, so their draws must agree one by one. Code that took an
// extra number from only one of the generators would break the comparison from that draw on.
TEST(Math, RandomNumbersAreCoarseFractionsOfTheSeededGenerator) {
    Vm first(8);
    Vm second(8);
    Object* math = first.global()->get("Math").object();
    Object* other = second.global()->get("Math").object();
    ASSERT_NE(math, nullptr);
    ASSERT_NE(other, nullptr);
    std::vector<double> drawn;
    for (int i = 0; i < 200; ++i) {
        const double r = first.toNumber(first.callMethod(math, "random", {}));
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
        // A 31-bit integer over 2^31: scaling back leaves no fraction.
        EXPECT_EQ(std::fmod(r * 2147483648.0, 1.0), 0.0);
        EXPECT_EQ(r, second.toNumber(second.callMethod(other, "random", {}))) << "draw " << i;
        drawn.push_back(r);
    }
    // std::unique drops only equal neighbours, so the values have to be sorted before it can count
    // the distinct ones.
    std::sort(drawn.begin(), drawn.end());
    // More than 190 of the 200 draws must differ. This leaves room for a chance repeat but fails a
    // generator that is stuck or has a short cycle.
    EXPECT_GT(std::unique(drawn.begin(), drawn.end()) - drawn.begin(), 190);
}

TEST(Math, ScriptsReachItByNameWithTheVersionsCaseRules) {
    using V = Actions::Value;
    for (const auto& [version, expected] :
         {std::pair{6, "3.14159265358979"}, std::pair{7, "undefined"}}) {
        Actions a;
        // Only "pi" is spelled in the wrong case. Version 6 finds PI all the same and version 7
        // gives undefined, while "Math" and "max" are exact and work in both.
        a.push({V{"Math"}}).op(action::GetVariable).push({V{"pi"}}).op(action::GetMember);
        a.op(action::Trace);
        // Math.max(4, 9)
        a.push({V{9.0}, V{4.0}, V{2}, V{"Math"}}).op(action::GetVariable);
        // CallMethod takes the method's name from the top, then the object, the argument count and
        // the arguments.
        a.push({V{"max"}}).op(action::CallMethod).op(action::Trace);
        EXPECT_EQ(traceOf(a, static_cast<std::uint8_t>(version)),
                  (std::vector<std::string>{expected, "9"}))
            << "SWF " << version;
    }
}

} // namespace
