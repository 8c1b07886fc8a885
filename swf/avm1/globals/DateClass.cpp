// Date: a time in milliseconds since 1970 (UTC), its constructor forms,
// Date.UTC, the local and UTC getters and setters, and toString in the
// player's format.

#include "swf/avm1/DateMath.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Globals.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace swf::avm1 {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::uint32_t kMethodFlags = flag::kDontEnum | flag::kDontDelete;

// Holds the time in UTC; the methods convert to local time when they read and back when they
// store. NaN marks an invalid date, which is also the state between allocation and the
// constructor's setTime.
class DateObject final : public Object {
  public:
    DateObject(Vm& vm, Object* proto) : Object(vm, proto, ObjectKind::Date) {}

    double time() const { return time_; }
    void setTime(double time) { time_ = time; }
    std::optional<Value> primitiveValue() const override { return Value(time_); }

  private:
    double time_ = kNaN;
};

// Given to defineClass so that construct receives a DateObject; its cast fails on a plain object
// and the time is then left unset.
Object* allocateDate(Vm& vm, Object* prototype) {
    return vm.heap().make<DateObject>(vm, prototype);
}

// The player reads at most seven arguments and stops at the first undefined.
std::vector<double> numbers(Vm& vm, std::span<const Value> args) {
    std::vector<double> result;
    // The count is capped by the size first because span::first must not be asked for more than
    // there is. Stopping at undefined also hides what follows: (2000, undefined, 5) yields one
    // number, which the constructor then takes as milliseconds and not as a year.
    for (const Value& arg : args.first(std::min<std::size_t>(args.size(), 7))) {
        if (arg.isUndefined())
            break;
        result.push_back(vm.toNumber(arg));
    }
    return result;
}

// The fallback covers only missing entries; a NaN that was passed stays NaN.
double numberOr(const std::vector<double>& values, std::size_t i, double fallback) {
    return i < values.size() ? values[i] : fallback;
}

// Year, month and the rest as the constructor and Date.UTC read them: two
// digit years are in the 1900s.
double timeFromFields(const std::vector<double>& fields) {
    // Needs at least two fields, since the year and month are read unchecked; both callers make
    // sure of it. A missing day is 1 and missing time parts are 0. The test has no lower bound: 99
    // becomes 1999 and -1 becomes 1899, while 100 stays as it is.
    double year = fields[0];
    if (year < 100)
        year += 1900;
    const double day = date::makeDay(year, fields[1], numberOr(fields, 2, 1));
    const double time = date::makeTime(numberOr(fields, 3, 0), numberOr(fields, 4, 0),
                                       numberOr(fields, 5, 0), numberOr(fields, 6, 0));
    return date::makeDate(day, time);
}

// Whole milliseconds from SWF 8 on; older movies get the clock's value with any fraction.
double now(Vm& vm) {
    const double ms = vm.wallClockMs();
    return vm.swfVersion() >= 8 ? std::round(ms) : ms;
}

Value construct(Vm& vm, Object* self, std::span<const Value> args) {
    auto* date = dynamic_cast<DateObject*>(self);
    if (!date)
        return self;
    const std::vector<double> fields = numbers(vm, args);
    // No usable argument means the current time. A single one is already UTC milliseconds and is
    // stored unconverted, while two or more are local calendar fields and must go through toUtc.
    if (fields.empty())
        date->setTime(now(vm));
    else if (fields.size() == 1)
        date->setTime(fields[0]);
    else
        date->setTime(date::toUtc(timeFromFields(fields)));
    return self;
}

// Date(…) without `new`: the current time as text, whatever the arguments.
Value call(Vm& vm, Object*, std::span<const Value>) {
    return date::format(now(vm));
}

// Answers a plain number, not a Date, and undefined for fewer than two usable arguments. The
// fields already count as UTC, so the toUtc step of the constructor is left out.
Value utc(Vm& vm, Object*, std::span<const Value> args) {
    const std::vector<double> fields = numbers(vm, args);
    if (fields.size() < 2)
        return {};
    return timeFromFields(fields);
}

DateObject* asDate(Object* self) {
    return dynamic_cast<DateObject*>(self);
}

// Stores a time a setter computed (in local time unless `isUtc`).
Value store(DateObject& date, double time, bool isUtc) {
    // Clipping comes after the conversion, so it applies to the UTC value that is kept. The result
    // is read back from the object, so a setter answers the time actually stored.
    date.setTime(date::clip(isUtc ? time : date::toUtc(time)));
    return date.time();
}

enum class Field { FullYear, Year, Month, Date, Day, Hours, Minutes, Seconds, Milliseconds };

// Expects `t` already shifted to the wanted zone. Year counts from 1900, so 2024 reads as 124.
double field(double t, Field which) {
    switch (which) {
    case Field::FullYear:
        return date::yearOf(t);
    case Field::Year:
        return date::yearOf(t) - 1900;
    case Field::Month:
        return date::monthOf(t);
    case Field::Date:
        return date::dayOfMonth(t);
    case Field::Day:
        return date::weekDay(t);
    case Field::Hours:
        return date::hoursOf(t);
    case Field::Minutes:
        return date::minutesOf(t);
    case Field::Seconds:
        return date::secondsOf(t);
    case Field::Milliseconds:
        return date::millisecondsOf(t);
    }
    return kNaN;
}

template <Field which, bool isUtc> Value getField(Vm&, Object* self, std::span<const Value>) {
    DateObject* date = asDate(self);
    if (!date)
        return {};
    // An invalid date answers NaN here, before any zone conversion or calendar arithmetic.
    if (std::isnan(date->time()))
        return kNaN;
    return field(isUtc ? date->time() : date::toLocal(date->time()), which);
}

// The arguments of a setter that starts at field `first` of a group
// (year, month, date) or (hours, minutes, seconds, milliseconds): the one it
// is named after reads NaN when missing, the later ones keep their value.
class SetterArgs {
  public:
    SetterArgs(std::vector<double> values, int first) : values_(std::move(values)), first_(first) {}

    // For setMinutes(30) `first_` is 1: index 0 returns the current hours, index 1 returns 30, and
    // indexes 2 and 3 keep the current seconds and milliseconds. The early return also keeps the
    // subtraction below from going negative before the unsigned cast.
    double get(int index, double current) const {
        if (index < first_)
            return current;
        const auto i = static_cast<std::size_t>(index - first_);
        if (i < values_.size())
            return values_[i];
        return index == first_ ? kNaN : current;
    }
    bool has(int index) const {
        return index >= first_ && static_cast<std::size_t>(index - first_) < values_.size();
    }

  private:
    std::vector<double> values_;
    int first_;
};

// setFullYear (0), setMonth (1), setDate (2) and setYear.
template <int first, bool isUtc, bool twoDigitYears = false>
Value setDayFields(Vm& vm, Object* self, std::span<const Value> args) {
    DateObject* date = asDate(self);
    if (!date)
        return {};
    const SetterArgs given(numbers(vm, args), first);
    // Every field comes from the same shifted `t`, so those not given keep the value a script sees
    // through the matching getters.
    const double t = isUtc ? date->time() : date::toLocal(date->time());
    double year = given.get(0, date::yearOf(t));
    // Only setYear does this: setYear(99) means 1999 while setFullYear(99) means the year 99. A
    // NaN year fails both comparisons and passes through.
    if (twoDigitYears && given.has(0) && year >= 0 && year <= 99)
        year += 1900;
    double month = given.get(1, date::monthOf(t));
    // Catches an argument that converts to NaN as well as a missing one.
    if (first == 1 && std::isnan(month))
        month = 0; // setMonth() starts the year over
    // The day is carried over as it is, so setMonth on the 31st hands makeDay a 31 even for a
    // shorter month.
    const double day = given.get(2, date::dayOfMonth(t));
    // The time of day is taken out of `t` and joined to the new day, so these setters leave it
    // alone.
    const double within = date::timeWithinDay(t, vm.swfVersion() >= 8);
    return store(*date, date::makeDate(date::makeDay(year, month, day), within), isUtc);
}

// setHours (0), setMinutes (1), setSeconds (2), setMilliseconds (3).
template <int first, bool isUtc>
Value setTimeFields(Vm& vm, Object* self, std::span<const Value> args) {
    DateObject* date = asDate(self);
    if (!date)
        return {};
    const SetterArgs given(numbers(vm, args), first);
    const double t = isUtc ? date->time() : date::toLocal(date->time());
    const double hours = given.get(0, date::hoursOf(t));
    double minutes = given.get(1, date::minutesOf(t));
    double seconds = given.get(2, date::secondsOf(t));
    double milliseconds = given.get(3, date::millisecondsOf(t));
    if (first == 1) {
        // setMinutes reads its values as integers: a missing one is no NaN.
        minutes = date::clampToInt32(minutes);
        seconds = date::clampToInt32(seconds);
        milliseconds = date::clampToInt32(milliseconds);
    }
    const double time = date::makeTime(hours, minutes, seconds, milliseconds);
    // The day must come from the same `t` as the hours: at 23:00 UTC a zone two hours ahead is
    // already on the next day, and mixing the two would move the date.
    return store(*date, date::makeDate(date::dayNumber(t), time), isUtc);
}

Value getTime(Vm&, Object* self, std::span<const Value>) {
    DateObject* date = asDate(self);
    return date ? Value(date->time()) : Value();
}

Value setTime(Vm& vm, Object* self, std::span<const Value> args) {
    DateObject* date = asDate(self);
    if (!date)
        return {};
    const std::vector<double> given = numbers(vm, args);
    // Milliseconds are UTC by definition, hence `true`. Without a usable argument the date becomes
    // invalid, unlike the constructor, which takes the current time.
    return store(*date, numberOr(given, 0, kNaN), true);
}

Value getTimezoneOffset(Vm&, Object* self, std::span<const Value>) {
    DateObject* date = asDate(self);
    if (!date)
        return {};
    // UTC minus local, so zones ahead of UTC are negative: one hour ahead gives -3600000 / 60000 =
    // -60.
    return (date->time() - date::toLocal(date->time())) / date::kMsPerMinute;
}

Value toString(Vm&, Object* self, std::span<const Value>) {
    DateObject* date = asDate(self);
    return date ? Value(date::format(date->time())) : Value();
}

// Each template instantiation is an ordinary function with its field and zone built in, so a name
// and a pointer are enough to register it.
struct Method {
    const char* name;
    NativeCall function;
};

// In the player's order, which for..in shows once the flags are cleared.
constexpr Method kMethods[] = {
    {"getFullYear", getField<Field::FullYear, false>},
    {"getYear", getField<Field::Year, false>},
    {"getMonth", getField<Field::Month, false>},
    {"getDate", getField<Field::Date, false>},
    {"getDay", getField<Field::Day, false>},
    {"getHours", getField<Field::Hours, false>},
    {"getMinutes", getField<Field::Minutes, false>},
    {"getSeconds", getField<Field::Seconds, false>},
    {"getMilliseconds", getField<Field::Milliseconds, false>},
    {"setFullYear", setDayFields<0, false>},
    {"setMonth", setDayFields<1, false>},
    {"setDate", setDayFields<2, false>},
    {"setHours", setTimeFields<0, false>},
    {"setMinutes", setTimeFields<1, false>},
    {"setSeconds", setTimeFields<2, false>},
    {"setMilliseconds", setTimeFields<3, false>},
    {"getTime", getTime},
    {"valueOf", getTime},
    {"setTime", setTime},
    {"getTimezoneOffset", getTimezoneOffset},
    {"toString", toString},
    {"setYear", setDayFields<0, false, true>},
    {"getUTCFullYear", getField<Field::FullYear, true>},
    {"getUTCYear", getField<Field::Year, true>},
    {"getUTCMonth", getField<Field::Month, true>},
    {"getUTCDate", getField<Field::Date, true>},
    {"getUTCDay", getField<Field::Day, true>},
    {"getUTCHours", getField<Field::Hours, true>},
    {"getUTCMinutes", getField<Field::Minutes, true>},
    {"getUTCSeconds", getField<Field::Seconds, true>},
    {"getUTCMilliseconds", getField<Field::Milliseconds, true>},
    {"setUTCFullYear", setDayFields<0, true>},
    {"setUTCMonth", setDayFields<1, true>},
    {"setUTCDate", setDayFields<2, true>},
    {"setUTCHours", setTimeFields<0, true>},
    {"setUTCMinutes", setTimeFields<1, true>},
    {"setUTCSeconds", setTimeFields<2, true>},
    {"setUTCMilliseconds", setTimeFields<3, true>},
};

} // namespace

void installDateClass(Vm& vm) {
    Object* prototype = vm.protos().date;
    // `call` serves Date(…) and `construct` serves new Date(…). The prototype already exists in
    // the Vm and is only filled here.
    NativeFunction* constructor = vm.defineClass("Date", prototype, call, construct, allocateDate);
    for (const Method& method : kMethods)
        prototype->define(method.name, Value(vm.newNative(method.function)), kMethodFlags);
    // Sits on the constructor, not the prototype, and unlike the methods above it is read-only.
    constructor->define("UTC", Value(vm.newNative(utc)), kMethodFlags | flag::kReadOnly);
}

} // namespace swf::avm1
