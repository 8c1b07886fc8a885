// Math: the constants and functions, with the player's answers for missing
// arguments (a missing argument reads as NaN) and its own rounding.

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Globals.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>

namespace swf::avm1 {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr std::uint32_t kFixed = flag::kDontEnum | flag::kDontDelete | flag::kReadOnly;

// Argument `i` as a number; NaN when the script passed fewer.
double numberArg(Vm& vm, std::span<const Value> args, std::size_t i) {
    return i < args.size() ? vm.toNumber(args[i]) : kNaN;
}

template <double (*operation)(double)> Value unary(Vm& vm, Object*, std::span<const Value> args) {
    return operation(numberArg(vm, args, 0));
}

double absolute(double x) {
    return std::fabs(x);
}
double arcCosine(double x) {
    return std::acos(x);
}
double arcSine(double x) {
    return std::asin(x);
}
double arcTangent(double x) {
    return std::atan(x);
}
double ceiling(double x) {
    return std::ceil(x);
}
double cosine(double x) {
    return std::cos(x);
}
double exponential(double x) {
    return std::exp(x);
}
double flooring(double x) {
    return std::floor(x);
}
double logarithm(double x) {
    return std::log(x);
}
double sine(double x) {
    return std::sin(x);
}
double squareRoot(double x) {
    return std::sqrt(x);
}
double tangent(double x) {
    return std::tan(x);
}
// Halves go up, negative ones too: round(-2.5) is -2.
double rounding(double x) {
    return std::floor(x + 0.5);
}

Value arcTangent2(Vm& vm, Object*, std::span<const Value> args) {
    return std::atan2(numberArg(vm, args, 0), numberArg(vm, args, 1));
}

// The C library's pow: pow(1, NaN) is 1, as the player answers Math.pow(1).
Value power(Vm& vm, Object*, std::span<const Value> args) {
    return std::pow(numberArg(vm, args, 0), numberArg(vm, args, 1));
}

// max and min look at two arguments only; none gives the empty extreme.
Value maximum(Vm& vm, Object*, std::span<const Value> args) {
    if (args.empty())
        return -kInfinity;
    const double a = numberArg(vm, args, 0);
    const double b = numberArg(vm, args, 1);
    if (std::isnan(a) || std::isnan(b))
        return kNaN;
    return a < b ? b : a;
}

Value minimum(Vm& vm, Object*, std::span<const Value> args) {
    if (args.empty())
        return kInfinity;
    const double a = numberArg(vm, args, 0);
    const double b = numberArg(vm, args, 1);
    if (std::isnan(a) || std::isnan(b))
        return kNaN;
    return b < a ? b : a;
}

// A 31-bit integer over 2^31, as the player draws it: some movies depend
// on the values being that coarse.
Value random(Vm& vm, Object*, std::span<const Value>) {
    std::uniform_int_distribution<std::uint32_t> draw(0, 0x7FFFFFFE);
    return static_cast<double>(draw(vm.random())) / 2147483648.0;
}

void defineFunction(Vm& vm, Object* math, std::string_view name, NativeCall function) {
    math->define(name, Value(vm.newNative(function)), kFixed);
}

} // namespace

void installMathObject(Vm& vm) {
    Object* math = vm.newObject();
    vm.global()->define("Math", Value(math), flag::kDontEnum);

    math->define("E", std::numbers::e, kFixed);
    math->define("LN10", std::numbers::ln10, kFixed);
    math->define("LN2", std::numbers::ln2, kFixed);
    math->define("LOG10E", std::numbers::log10e, kFixed);
    math->define("LOG2E", std::numbers::log2e, kFixed);
    math->define("PI", std::numbers::pi, kFixed);
    math->define("SQRT1_2", std::numbers::sqrt2 / 2, kFixed);
    math->define("SQRT2", std::numbers::sqrt2, kFixed);

    defineFunction(vm, math, "abs", unary<absolute>);
    defineFunction(vm, math, "acos", unary<arcCosine>);
    defineFunction(vm, math, "asin", unary<arcSine>);
    defineFunction(vm, math, "atan", unary<arcTangent>);
    defineFunction(vm, math, "ceil", unary<ceiling>);
    defineFunction(vm, math, "cos", unary<cosine>);
    defineFunction(vm, math, "exp", unary<exponential>);
    defineFunction(vm, math, "floor", unary<flooring>);
    defineFunction(vm, math, "sin", unary<sine>);
    defineFunction(vm, math, "sqrt", unary<squareRoot>);
    defineFunction(vm, math, "tan", unary<tangent>);
    defineFunction(vm, math, "log", unary<logarithm>);
    defineFunction(vm, math, "atan2", arcTangent2);
    defineFunction(vm, math, "pow", power);
    defineFunction(vm, math, "max", maximum);
    defineFunction(vm, math, "min", minimum);
    defineFunction(vm, math, "random", random);
    defineFunction(vm, math, "round", unary<rounding>);
}

} // namespace swf::avm1
