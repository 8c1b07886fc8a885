// Date: the constructor forms, Date.UTC, getters and setters in local time
// and UTC, toString, and the player's quirks (two-digit years, NaN years,
// the time of day before 1970, setMinutes' integers). The local zone is set
// per test through TZ, so the answers do not depend on the machine.

#include "ScriptFixture.h"
#include "support/TimeZone.h"
#include "swf/avm1/Vm.h"
#include "swf/format/ActionCodes.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace swf;
using namespace swf::avm1;
using namespace swf::test;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Central Europe with its summer time, and the US east coast with theirs.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

class DateTest : public ::testing::Test {
  protected:
    static void useZone(const char* zone) { TimeZoneScope::use(zone); }

    // A machine whose wall clock stands at `now` milliseconds.
    static std::unique_ptr<Vm> machine(int version = 8, double now = 1234567890123.4) {
        auto vm = std::make_unique<Vm>(version);
        vm->setWallClock([now] { return now; });
        return vm;
    }

    static Object* newDate(Vm& vm, const std::vector<Value>& args) {
        return vm.construct(vm.global()->get("Date"), args).object();
    }

    static std::string call(Vm& vm, Object* date, const char* method,
                            const std::vector<Value>& args = {}) {
        return vm.toString(vm.callMethod(date, method, args));
    }

  private:
    TimeZoneScope zone_{"UTC0"};
};

TEST_F(DateTest, ConstructorFormsGiveTheseTimes) {
    struct Case {
        std::vector<Value> args;
        const char* expected;
        int version = 8;
    };
    const Case cases[] = {
        // No arguments (or undefined first): the wall clock, whole
        // milliseconds from SWF 8 on.
        {{}, "1234567890123"},
        {{}, "1234567890123.4", 7},
        {{Value()}, "1234567890123"},
        // One: milliseconds since 1970, kept as they are.
        {{0.0}, "0"},
        {{true}, "1"},
        {{Value("12345.5")}, "12345.5"},
        {{Value("1234X")}, "NaN"},
        {{kNaN}, "NaN"},
        {{kInfinity}, "Infinity"},
        {{3.0935415006117e+23}, "3.0935415006117e+23"},
        // Two or more: year, month, … in local time; two-digit years are
        // in the 1900s and months carry into years.
        {{2000.0, 0.0}, "946684800000"},
        {{70.0, 0.0}, "0"},
        {{2000.0, 12.0}, "978307200000"},
        {{2000.0, -18.0}, "899251200000"},
        {{2000.0, 0.0, 1.0, 12.5}, "946728000000"},
        {{2000.0, 0.0, 1.0, 0.0, 0.0, 0.0, 500.5}, "946684800500"},
        {{1999.0, 11.0, 31.0, 23.0, 59.0, 59.0, 1001.0}, "946684800001"},
        {{2000.0, 0.0, Value(), 5.0}, "946684800000"},
        // A bad month is NaN, a bad day or time an infinity, both NaN; a
        // NaN year is the smallest 32-bit year, far in the past.
        {{0.0, kNaN}, "NaN"},
        {{0.0, kInfinity}, "NaN"},
        {{2000.0, 0.0, kInfinity}, "Infinity"},
        {{2000.0, 0.0, 1.0, 0.0, -kInfinity}, "-Infinity"},
        {{2000.0, 0.0, 1.0, kInfinity, -kInfinity}, "NaN"},
        {{2000.0, 0.0, Value("bones")}, "NaN"},
        {{kNaN, 0.0}, "-6.77681005679712e+19"},
    };
    for (const Case& c : cases) {
        auto vm = machine(c.version);
        Object* date = newDate(*vm, c.args);
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(call(*vm, date, "valueOf"), c.expected)
            << "new Date with " << c.args.size() << " arguments, SWF " << c.version;
    }
}

TEST_F(DateTest, UtcReadsFieldsLikeTheConstructorWithoutTheZone) {
    useZone(kBerlin);
    struct Case {
        std::vector<Value> args;
        const char* expected;
    };
    const Case cases[] = {
        {{2000.0, 0.0, 1.0}, "946684800000"},
        {{1970.0, 0.0}, "0"},
        {{-1000.0, 20.0}, "-33713366400000"},
        {{-70.0, 0.0}, "-4417977600000"},
        {{1969.0, 12.0}, "0"},
        {{1969.0, 12.0, 31.0}, "2592000000"},
        {{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, "-2209075200000"},
        {{-1.0, -12.0}, "-2272060800000"},
        {{2000.0}, "undefined"},
        {{}, "undefined"},
    };
    auto vm = machine(8);
    Object* dateClass = vm->global()->get("Date").object();
    ASSERT_NE(dateClass, nullptr);
    for (const Case& c : cases)
        EXPECT_EQ(vm->toString(vm->callMethod(dateClass, "UTC", c.args)), c.expected)
            << "Date.UTC with " << c.args.size() << " arguments";
}

TEST_F(DateTest, GettersReadTheFieldsOfTheTime) {
    struct Case {
        double time;
        const char* getter;
        const char* expected;
    };
    const Case cases[] = {
        {0, "getUTCFullYear", "1970"},
        {0, "getUTCDay", "4"},
        {10000001, "getMilliseconds", "1"},
        {10000001, "getSeconds", "40"},
        {10000001, "getUTCMinutes", "46"},
        {10000001, "getUTCHours", "2"},
        {951782400000, "getDate", "29"}, // 29 Feb 2000
        {951782400000, "getMonth", "1"},
        {951782400000, "getYear", "100"},
        {-1, "getFullYear", "1969"},
        {-1, "getMilliseconds", "999"},
        {-1, "getDay", "3"},
        {-62198755200000, "getFullYear", "-1"}, // 1 Jan 1 BC
        {kNaN, "getHours", "NaN"},
        {kNaN, "getUTCFullYear", "NaN"},
        {kNaN, "getTimezoneOffset", "NaN"},
        {0, "getTimezoneOffset", "0"},
    };
    auto vm = machine();
    for (const Case& c : cases) {
        Object* date = newDate(*vm, {c.time});
        EXPECT_EQ(call(*vm, date, c.getter), c.expected) << c.getter << " of " << c.time;
    }
}

TEST_F(DateTest, SettersChangeTheirFieldsAndAnswerTheNewTime) {
    // 15 Jan 2000 10:20:30.400
    const double start = 947931630400;
    struct Case {
        const char* setter;
        std::vector<Value> args;
        const char* expected; // valueOf afterwards, and the setter's answer
        int version = 8;
    };
    const Case cases[] = {
        {"setMilliseconds", {-300.0}, "947931629700"},
        {"setSeconds", {0.0, 5.0}, "947931600005"},
        {"setMinutes", {59.0}, "947933970400"},
        {"setHours", {25.0}, "947985630400"},
        {"setHours", {0.0, 0.0, 0.0, 0.0}, "947894400000"},
        {"setDate", {0.0}, "946635630400"},
        {"setMonth", {1.0, 29.0}, "951819630400"},
        {"setMonth", {}, "947931630400"},
        {"setFullYear", {2004.0, 1.0, 29.0}, "1078050030400"},
        {"setFullYear", {99.0}, "-59041748369600"},
        {"setYear", {99.0}, "916395630400"},
        {"setYear", {100000.0}, "3.0935292276304e+15"},
        {"setUTCHours", {1.0, 2.0}, "947898150400"},
        // The one a setter is named after reads NaN when missing.
        {"setUTCMilliseconds", {}, "NaN"},
        {"setDate", {}, "NaN"},
        {"setHours", {Value(), 2.0}, "NaN"},
        // setMinutes takes integers: nothing is the smallest one, not NaN.
        {"setMinutes", {}, "-127901088449600"},
        {"setTime", {12.7}, "12"},
        {"setTime", {-12.7}, "-13"},
        {"setTime", {1e16}, "NaN"},
        {"setTime", {}, "NaN"},
        {"setUTCDate", {1e12}, "NaN"},
    };
    for (const Case& c : cases) {
        auto vm = machine(c.version);
        Object* date = newDate(*vm, {start});
        const std::string answer = call(*vm, date, c.setter, c.args);
        EXPECT_EQ(call(*vm, date, "valueOf"), c.expected) << c.setter;
        EXPECT_EQ(answer, c.expected) << c.setter << "'s answer";
    }
}

TEST_F(DateTest, SettersLeaveAnInvalidDateInvalid) {
    auto vm = machine();
    Object* date = newDate(*vm, {kNaN});
    const std::vector<Value> args = {1.0, 2.0, 3.0, 4.0};
    for (const char* setter :
         {"setFullYear", "setYear", "setMonth", "setDate", "setHours", "setMinutes", "setSeconds",
          "setMilliseconds", "setUTCFullYear", "setUTCMonth", "setUTCDate", "setUTCHours",
          "setUTCMinutes", "setUTCSeconds", "setUTCMilliseconds"})
        EXPECT_EQ(call(*vm, date, setter, args), "NaN") << setter;
    EXPECT_EQ(call(*vm, date, "setTime", {5.0}), "5");
}

TEST_F(DateTest, TheTimeOfDayBefore1970TakesTheSignOfTheTimeBeforeSwf8) {
    // One millisecond before 1970; a new year keeps the time of day only
    // when it is counted forwards.
    for (const auto& [version, expected] :
         {std::pair{8, "978307199999"}, std::pair{7, "978220799999"}}) {
        auto vm = machine(version);
        Object* date = newDate(*vm, {-1.0});
        call(*vm, date, "setUTCFullYear", {2000.0});
        EXPECT_EQ(call(*vm, date, "valueOf"), expected) << "SWF " << version;
    }
}

TEST_F(DateTest, LocalTimeFollowsTheZoneAndItsSummerTime) {
    useZone(kBerlin);
    auto vm = machine();
    Object* winter = newDate(*vm, {2000.0, 0.0, 1.0});
    EXPECT_EQ(call(*vm, winter, "valueOf"), "946681200000");
    EXPECT_EQ(call(*vm, winter, "getTimezoneOffset"), "-60");
    EXPECT_EQ(call(*vm, winter, "getHours"), "0");
    EXPECT_EQ(call(*vm, winter, "getUTCHours"), "23");
    EXPECT_EQ(call(*vm, winter, "toString"), "Sat Jan 1 00:00:00 GMT+0100 2000");

    Object* summer = newDate(*vm, {2000.0, 6.0, 1.0});
    EXPECT_EQ(call(*vm, summer, "getTimezoneOffset"), "-120");
    EXPECT_EQ(call(*vm, summer, "toString"), "Sat Jul 1 00:00:00 GMT+0200 2000");

    // setHours keeps the local time of day across the change of zone rule,
    // setUTCHours the UTC one.
    call(*vm, winter, "setMonth", {6.0});
    EXPECT_EQ(call(*vm, winter, "getHours"), "0");
    call(*vm, summer, "setUTCHours", {0.0, 0.0, 0.0, 0.0});
    call(*vm, summer, "setUTCMonth", {11.0});
    EXPECT_EQ(call(*vm, summer, "getUTCHours"), "0");

    useZone(kNewYork);
    Object* epoch = newDate(*vm, {0.0});
    EXPECT_EQ(call(*vm, epoch, "getFullYear"), "1969");
    EXPECT_EQ(call(*vm, epoch, "getTimezoneOffset"), "300");
    EXPECT_EQ(call(*vm, epoch, "toString"), "Wed Dec 31 19:00:00 GMT-0500 1969");
}

TEST_F(DateTest, ToStringWritesThePlayersFormat) {
    auto vm = machine();
    EXPECT_EQ(call(*vm, newDate(*vm, {0.0}), "toString"), "Thu Jan 1 00:00:00 GMT+0000 1970");
    EXPECT_EQ(call(*vm, newDate(*vm, {1e12}), "toString"), "Sun Sep 9 01:46:40 GMT+0000 2001");
    EXPECT_EQ(call(*vm, newDate(*vm, {-2000.0, 5.0, 6.0, 12.0, 30.0, 12.0, 7.0}), "toString"),
              "Wed Jun 6 12:30:12 GMT+0000 -100");
    for (const double invalid : {kNaN, kInfinity, -kInfinity})
        EXPECT_EQ(call(*vm, newDate(*vm, {invalid}), "toString"), "Invalid Date");
    // Date(…) without new: the wall clock's time as text, arguments ignored.
    const Value args[] = {Value(123.0)};
    EXPECT_EQ(vm->toString(vm->call(vm->global()->get("Date"), nullptr, args)),
              "Fri Feb 13 23:31:30 GMT+0000 2009");
}

TEST_F(DateTest, MethodsAreHiddenAndNeedADate) {
    auto vm = machine();
    Object* prototype = vm->protos().date;
    EXPECT_TRUE(prototype->enumerableKeys().empty());
    EXPECT_TRUE(prototype->hasOwn("getUTCYear"));
    EXPECT_FALSE(prototype->hasOwn("toLocaleString"));
    EXPECT_FALSE(prototype->remove("getTime"));
    // On anything but a date they answer nothing.
    Object* plain = vm->newObject();
    EXPECT_TRUE(vm->call(prototype->get("getTime"), plain, {}).isUndefined());
    EXPECT_TRUE(vm->call(prototype->get("setHours"), plain, {}).isUndefined());
}

TEST_F(DateTest, OutOfRangeTimesGiveThePlayersIntegers) {
    auto vm = machine();
    // The infinities have no fields: the player's conversions to 32-bit
    // integers give the smallest one, so the year is that plus 1970.
    constexpr double kSmallest = std::numeric_limits<std::int32_t>::min();
    for (const double infinite : {kInfinity, -kInfinity}) {
        Object* date = newDate(*vm, {infinite});
        EXPECT_EQ(call(*vm, date, "getFullYear"), numberToString(kSmallest + 1970));
        EXPECT_EQ(call(*vm, date, "getUTCYear"), numberToString(kSmallest + 70));
        EXPECT_EQ(call(*vm, date, "getMonth"), "0");
        EXPECT_EQ(call(*vm, date, "getDate"), numberToString(kSmallest + 1));
        EXPECT_EQ(call(*vm, date, "getHours"), numberToString(kSmallest + 24));
        EXPECT_EQ(call(*vm, date, "getTimezoneOffset"), "NaN");
    }
    // A NaN year is the smallest year, whose fields keep counting days from
    // the year the search stops at.
    Object* farPast = newDate(*vm, {kNaN, 0.0, 1.0});
    EXPECT_EQ(call(*vm, farPast, "getFullYear"), numberToString(kSmallest + 1970));
    EXPECT_EQ(call(*vm, farPast, "getMonth"), "0");
    EXPECT_LT(std::stod(call(*vm, farPast, "getDate")), -700000);
}

TEST_F(DateTest, HoursRoundHalfAMillisecondUp) {
    auto vm = machine();
    // One millisecond before the largest time is 23:59:59.999, but at that
    // size the added half millisecond rounds up to the next hour.
    Object* date = newDate(*vm, {8.64e15 - 1});
    EXPECT_EQ(call(*vm, date, "getUTCMinutes"), "59");
    EXPECT_EQ(call(*vm, date, "getUTCHours"), "0");
    // Where doubles are finer the hour is the plain one.
    EXPECT_EQ(call(*vm, newDate(*vm, {3599999.0}), "getUTCHours"), "0");
    EXPECT_EQ(call(*vm, newDate(*vm, {-1.0}), "getUTCHours"), "23");
}

TEST_F(DateTest, ThePlayersWallClockIsWhatNewDateReads) {
    using V = Actions::Value;
    MovieOptions options;
    options.version = 8;
    MovieWriter writer(options);
    // trace(new Date().getTime());
    Actions a;
    a.push({V{0}, V{0}, V{"Date"}}).op(action::NewObject);
    a.push({V{"getTime"}}).op(action::CallMethod).op(action::Trace);
    writer.doAction(a.bytes()).showFrame();
    std::vector<std::string> lines;
    Player player;
    player.setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    player.setWallClock([] { return 1234567.0; });
    player.loadBytes(writer.bytes());
    EXPECT_EQ(lines, (std::vector<std::string>{"1234567"}));
}

TEST_F(DateTest, AdditionReadsADateAsTextFromSwf6AndAsANumberBefore) {
    using V = Actions::Value;
    for (const auto& [version, expected] :
         {std::pair{5, "t0"}, std::pair{6, "tThu Jan 1 00:00:00 GMT+0000 1970"}}) {
        Actions a;
        a.push({V{"t"}, V{0.0}, V{1}, V{"Date"}}).op(action::NewObject).op(action::Add2);
        a.op(action::Trace);
        EXPECT_EQ(traceOf(a, static_cast<std::uint8_t>(version)),
                  (std::vector<std::string>{expected}))
            << "SWF " << version;
    }
}

} // namespace
