#pragma once
// A script value: undefined, null, boolean, number, string or object. Numbers
// are doubles; objects live on the script heap and are collected by it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace swf::avm1 {

class Object;

enum class ValueType : std::uint8_t { Undefined, Null, Boolean, Number, String, Object };

class Value {
  public:
    Value() = default;
    Value(bool b) : type_(ValueType::Boolean), b_(b) {}
    Value(double n) : type_(ValueType::Number), n_(n) {}
    Value(int n) : type_(ValueType::Number), n_(n) {}
    Value(std::string s) : type_(ValueType::String), s_(share(std::move(s))) {}
    Value(std::string_view s) : Value(std::string(s)) {}
    Value(const char* s) : Value(std::string(s)) {}
    Value(Object* o) : type_(o ? ValueType::Object : ValueType::Null), o_(o) {}

    static Value null() {
        Value v;
        v.type_ = ValueType::Null;
        return v;
    }

    ValueType type() const { return type_; }
    bool isUndefined() const { return type_ == ValueType::Undefined; }
    bool isNull() const { return type_ == ValueType::Null; }
    bool isNullish() const { return type_ <= ValueType::Null; }
    bool isBoolean() const { return type_ == ValueType::Boolean; }
    bool isNumber() const { return type_ == ValueType::Number; }
    bool isString() const { return type_ == ValueType::String; }
    bool isObject() const { return type_ == ValueType::Object; }
    bool isPrimitive() const { return type_ != ValueType::Object; }

    bool boolean() const { return b_; }
    double number() const { return n_; }
    const std::string& string() const { return s_ ? *s_ : empty(); }
    Object* object() const { return type_ == ValueType::Object ? o_ : nullptr; }

  private:
    // Strings are immutable and shared, so copying a value never copies its
    // text; large new strings are charged to the running script's budget.
    static std::shared_ptr<const std::string> share(std::string s);
    static const std::string& empty();

    ValueType type_ = ValueType::Undefined;
    union {
        bool b_;
        double n_ = 0;
        Object* o_;
    };
    std::shared_ptr<const std::string> s_;
};

// Stops the running script entirely: too deep, too long, too large.
struct ScriptAbort {
    std::string reason;
};

// Bytes of large strings and array growth a script may still create before
// it is stopped; the machine refills it for every script it starts and
// lifts it in between. chargeMemory throws ScriptAbort when it runs out.
void setMemoryBudget(std::size_t bytes);
std::size_t memoryBudgetLeft();
void chargeMemory(std::size_t bytes);

// Conversions that need no object: the primitive rules of the script
// language, with the version rules of the reference player.
bool primitiveToBoolean(const Value& v, int swfVersion);
double primitiveToNumber(const Value& v, int swfVersion);
std::string primitiveToString(const Value& v, int swfVersion);

// Number text as the player prints it: 15 significant digits, exponent form
// outside 1e-5 .. 1e15, "NaN", "Infinity", "-Infinity", and -0 as "0".
std::string numberToString(double n);
// Digits in another radix (2..36) of the integer part, as Number.toString does.
std::string numberToRadixString(double n, int radix);

// String to number as the script language reads it: optional blanks, sign,
// decimal with exponent, "0x" hex (SWF 6+ rules in `swfVersion`), NaN when
// anything is left over. An empty string is NaN from SWF 5 on... see .cpp.
double stringToNumber(std::string_view text, int swfVersion);

// ECMA-style ToInt32 / ToUint32 of a double.
std::int32_t toInt32(double n);
std::uint32_t toUint32(double n);

} // namespace swf::avm1
