// The Array class: construction, the methods that change and copy arrays,
// join and toString, sort and sortOn with every option, arrays used through
// `length` alone, and the limits.

#include "ScriptExpr.h"
#include "ScriptFixture.h"

#include <gtest/gtest.h>

using namespace swf;
using namespace swf::test;
using namespace swf::test::expr;

namespace {

using Lines = std::vector<std::string>;

// A script that sets `a` to `initial`, then traces each expression in turn.
struct Case {
    const char* what;
    Expr initial;
    Exprs traced;
    Lines expected;
    // Rows that check the text rules from before version 7 override this with 6, since undefined
    // turns into different text there.
    std::uint8_t version = 8;
};

// Every row gets its own script, so what one row does to `a` cannot reach the next. Within a row
// the expressions run in order on the same `a`: a call that changes the array comes first, and a
// following `arr` shows what it left behind. `expected` holds one line per traced expression.
void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Actions script;
        assign(script, "a", c.initial);
        for (const Expr& e : c.traced)
            trace(script, e);
        // The row's name goes into the failure message, and a mismatch does not stop the remaining
        // rows.
        EXPECT_EQ(traceOf(script, c.version), c.expected) << c.what;
    }
}

// An empty list gives an empty array, which the rows about popping, shifting, joining and sorting
// nothing rely on.
Expr numbers(std::initializer_list<double> values) {
    Exprs items;
    for (double v : values)
        items.push_back(num(v));
    return array(items);
}

Expr strings(std::initializer_list<const char*> values) {
    Exprs items;
    for (const char* v : values)
        items.push_back(str(v));
    return array(items);
}

// An Expr is a recipe that adds code to a script, not a value. This one reads `a` at the moment it
// runs, so the same constant shows the array before or after a change, depending on where it is
// traced.
const Expr arr = var("a"); // the array each case sets up
Expr length(const Expr& e) {
    return get(e, "length");
}
Expr arrayOption(const char* name) {
    return get(var("Array"), name);
}
// Combines the constants inside the script, so the rows use the values the Array class really
// offers instead of copies of them. For example, NUMERIC with DESCENDING becomes 0 | 16 | 2 = 18.
// An empty list would give 0, meaning no option.
Expr options(std::initializer_list<const char*> names) {
    Expr sum = num(0);
    for (const char* name : names)
        sum = binary(sum, action::BitOr, arrayOption(name));
    return sum;
}

// The type of a lone argument decides its meaning: the number 3 makes three holes, while the text
// "3" makes one element. Two or more arguments are elements even when all are numbers. Holes read
// as undefined, so three of them print as "undefined,undefined,undefined" in version 8 and as ",,"
// in version 6.
TEST(ArrayClass, ConstructorTakesALengthOrTheElements) {
    expectCases({
        {"no arguments", construct("Array"), {length(arr), arr}, {"0", ""}},
        {"one number is a length",
         construct("Array", {num(3)}),
         {length(arr), arr},
         {"3", "undefined,undefined,undefined"}},
        {"holes print empty before version 7", construct("Array", {num(3)}), {arr}, {",,"}, 6},
        {"a fraction is cut", construct("Array", {num(2.7)}), {length(arr)}, {"2"}},
        {"a negative length is none", construct("Array", {num(-1)}), {length(arr)}, {"0"}},
        {"one string is an element",
         construct("Array", {str("3")}),
         {length(arr), arr},
         {"1", "3"}},
        {"several numbers are elements",
         construct("Array", {num(3), num(4)}),
         {length(arr), arr},
         {"2", "3,4"}},
        {"called as a function", callFunction("Array", {num(2)}), {length(arr)}, {"2"}},
        {"called as a function with elements",
         callFunction("Array", {str("x"), str("y")}),
         {arr},
         {"x,y"}},
        {"instances inherit the methods",
         construct("Array", {num(1), num(2)}),
         {call(arr, "join", {str("+")})},
         {"1+2"}},
    });
}

// The initial value 0 is a filler, because these rows read only the constructor. Each value is a
// separate bit, which is what lets options() join them with BitOr.
TEST(ArrayClass, SortOptionsAreConstantsOfTheConstructor) {
    expectCases(
        {{"values",
          num(0),
          {arrayOption("CASEINSENSITIVE"), arrayOption("DESCENDING"), arrayOption("UNIQUESORT"),
           arrayOption("RETURNINDEXEDARRAY"), arrayOption("NUMERIC")},
          {"1", "2", "4", "8", "16"}}});
    // Writing to the constant must neither change it nor stop the script: the trace after the
    // assignment still runs and prints 16.
    Actions readOnly;
    setMember(readOnly, var("Array"), "NUMERIC", num(99));
    trace(readOnly, arrayOption("NUMERIC"));
    EXPECT_EQ(traceOf(readOnly), Lines{"16"});
}

// The rows with a hole follow one array through several calls. It starts as two holes, push makes
// it [hole, hole, x], and reverse makes it [x, hole, hole], so index 0 exists and index 2 does
// not. After unshift it is [y, x, hole, hole], and index 3 must still be missing. A method that
// filled holes with undefined would print the same text, so hasOwnProperty is what tells them
// apart.
TEST(ArrayClass, PushPopShiftUnshiftReturnWhatTheyMoved) {
    expectCases({
        {"push returns the new length",
         numbers({1}),
         {call(arr, "push", {num(2), num(3)}), arr},
         {"3", "1,2,3"}},
        {"push without arguments", numbers({1}), {call(arr, "push")}, {"1"}},
        {"pop returns the last",
         numbers({1, 2}),
         {call(arr, "pop"), arr, length(arr)},
         {"2", "1", "1"}},
        {"pop of an empty array", numbers({}), {call(arr, "pop"), length(arr)}, {"undefined", "0"}},
        {"shift returns the first", numbers({1, 2, 3}), {call(arr, "shift"), arr}, {"1", "2,3"}},
        {"shift of an empty array",
         numbers({}),
         {call(arr, "shift"), length(arr)},
         {"undefined", "0"}},
        {"unshift returns the new length",
         numbers({3}),
         {call(arr, "unshift", {num(1), num(2)}), arr},
         {"3", "1,2,3"}},
        {"reverse turns round in place",
         numbers({1, 2, 3}),
         {call(arr, "reverse"), arr},
         {"3,2,1", "3,2,1"}},
        {"holes move as holes",
         construct("Array", {num(2)}),
         {call(arr, "push", {str("x")}), comma(call(arr, "reverse"), arr),
          call(arr, "hasOwnProperty", {num(0)}), call(arr, "hasOwnProperty", {num(2)}),
          comma(call(arr, "unshift", {str("y")}), call(arr, "hasOwnProperty", {num(3)}))},
         {"3", "x,undefined,undefined", "true", "false", "false"}},
    });
}

// A negative position has the length added and then stops at 0: with five elements, -2 becomes 3
// and gives "4,5", while -99 becomes 0. The end is exclusive, so 1 to 3 gives "2,3". A range that
// is empty or turned round gives an empty array, which prints as an empty line.
TEST(ArrayClass, SliceCopiesARangeCountingNegativesFromTheEnd) {
    const Expr five = numbers({1, 2, 3, 4, 5});
    expectCases({
        {"no arguments copies all", five, {call(arr, "slice")}, {"1,2,3,4,5"}},
        {"start only", five, {call(arr, "slice", {num(3)})}, {"4,5"}},
        {"start and end", five, {call(arr, "slice", {num(1), num(3)})}, {"2,3"}},
        {"negative start", five, {call(arr, "slice", {num(-2)})}, {"4,5"}},
        {"negative end", five, {call(arr, "slice", {num(1), num(-1)})}, {"2,3,4"}},
        {"start past the end", five, {call(arr, "slice", {num(9)})}, {""}},
        {"end before start", five, {call(arr, "slice", {num(3), num(1)})}, {""}},
        {"far negative start", five, {call(arr, "slice", {num(-99), num(2)})}, {"1,2"}},
        {"undefined end reads to the end",
         five,
         {call(arr, "slice", {num(3), undefined()})},
         {"4,5"}},
        {"text start counts as 0", five, {call(arr, "slice", {str("x"), num(2)})}, {"1,2"}},
        {"the original stays",
         five,
         {call(arr, "slice", {num(1), num(2)}), arr},
         {"2", "1,2,3,4,5"}},
    });
}

// The first line of each row is what splice returns, the second is what stays in the array.
// Removing nothing and doing nothing differ: a count of 0 returns an empty array, printed as "",
// while a negative count or no arguments at all returns undefined. A start of 9 is pulled back to
// the length 5, so "z" lands directly after the last element.
TEST(ArrayClass, SpliceRemovesAndInsertsInPlace) {
    const Expr five = numbers({1, 2, 3, 4, 5});
    expectCases({
        {"start only removes the rest",
         five,
         {call(arr, "splice", {num(2)}), arr},
         {"3,4,5", "1,2"}},
        {"start and count",
         five,
         {call(arr, "splice", {num(1), num(2)}), arr, length(arr)},
         {"2,3", "1,4,5", "3"}},
        {"insert without removing",
         five,
         {call(arr, "splice", {num(1), num(0), str("x"), str("y")}), arr},
         {"", "1,x,y,2,3,4,5"}},
        {"replace",
         five,
         {call(arr, "splice", {num(1), num(3), str("x")}), arr},
         {"2,3,4", "1,x,5"}},
        {"negative start", five, {call(arr, "splice", {num(-2), num(1)}), arr}, {"4", "1,2,3,5"}},
        {"count past the end",
         five,
         {call(arr, "splice", {num(3), num(99)}), arr},
         {"4,5", "1,2,3"}},
        {"negative count does nothing",
         five,
         {call(arr, "splice", {num(1), num(-1)}), arr},
         {"undefined", "1,2,3,4,5"}},
        {"no arguments does nothing", five, {call(arr, "splice"), arr}, {"undefined", "1,2,3,4,5"}},
        {"start past the end appends",
         five,
         {call(arr, "splice", {num(9), num(0), str("z")}), arr},
         {"", "1,2,3,4,5,z"}},
    });
}

// The text alone cannot show how deep the flattening goes, because an inner array prints with
// commas too. The length can: [1] with 2 and [3, [4, 5]] becomes [1, 2, 3, [4, 5]], which has 4
// elements, where full flattening would give 5. An object that merely has a `length` of 2 is added
// as one element, so that result has length 2, not 3.
TEST(ArrayClass, ConcatFlattensArgumentArraysOneLevel) {
    const Expr nested = array({num(3), numbers({4, 5})});
    expectCases({
        {"values and arrays",
         numbers({1}),
         {length(call(arr, "concat", {num(2), nested})), call(arr, "concat", {num(2), nested})},
         {"4", "1,2,3,4,5"}},
        {"the original stays",
         numbers({1}),
         {length(call(arr, "concat", {numbers({2, 3})})), arr},
         {"3", "1"}},
        {"objects are elements",
         numbers({1}),
         {length(call(arr, "concat", {object({{"length", num(2)}})}))},
         {"2"}},
        {"a copy is a new array",
         numbers({1, 2}),
         {binary(call(arr, "concat"), action::StrictEquals, arr), call(arr, "concat")},
         {"false", "1,2"}},
    });
}

// The separator applies to the outer array only; an inner array turns itself into text with
// commas, hence "1,2;3". Leaving the separator out means a comma, but passing undefined uses the
// text "undefined". The version 6 row differs from version 8 only in how the undefined element
// prints.
TEST(ArrayClass, JoinConvertsEveryElementWithItsVersionRules) {
    const Expr mixed = array({num(1), undefined(), null(), boolean(true), numbers({2, 3})});
    expectCases({
        {"default separator", mixed, {call(arr, "join")}, {"1,undefined,null,true,2,3"}},
        {"undefined is empty before version 7",
         mixed,
         {call(arr, "join")},
         {"1,,null,true,2,3"},
         6},
        {"own separator", numbers({1, 2, 3}), {call(arr, "join", {str(" - ")})}, {"1 - 2 - 3"}},
        {"empty separator", numbers({1, 2, 3}), {call(arr, "join", {str("")})}, {"123"}},
        {"undefined separator is text",
         numbers({1, 2}),
         {call(arr, "join", {undefined()})},
         {"1undefined2"}},
        {"nested arrays join with commas",
         array({numbers({1, 2}), numbers({3})}),
         {call(arr, "join", {str(";")})},
         {"1,2;3"}},
        {"toString joins with commas", numbers({1, 2}), {call(arr, "toString")}, {"1,2"}},
        {"an empty array", numbers({}), {call(arr, "join", {str("-")})}, {""}},
        {"elements ask their own toString",
         array({object({})}),
         {call(arr, "join")},
         {"[object Object]"}},
    });
}

// Rows that trace the call and then `arr` show that sort both returns the sorted array and
// reorders it in place. Compared as text, "100" comes before "9" because only the first differing
// character counts. In version 6 undefined becomes empty text and so moves to the front, giving
// ",a,z". An argument that is neither a function nor a number gives undefined and leaves the order
// alone.
TEST(ArrayClass, SortComparesTextByDefault) {
    expectCases({
        {"numbers as text",
         numbers({10, 9, 1, 100}),
         {call(arr, "sort"), arr},
         {"1,10,100,9", "1,10,100,9"}},
        {"capitals first", strings({"b", "a", "B", "A"}), {call(arr, "sort")}, {"A,B,a,b"}},
        {"undefined as text",
         array({str("z"), undefined(), str("a")}),
         {call(arr, "sort")},
         {"a,undefined,z"}},
        {"undefined is empty text before version 7",
         array({str("z"), undefined(), str("a")}),
         {call(arr, "sort")},
         {",a,z"},
         6},
        {"empty and single",
         numbers({}),
         {call(arr, "sort"), call(numbers({7}), "sort")},
         {"", "7"}},
        {"an argument that is neither does nothing",
         numbers({2, 1}),
         {call(arr, "sort", {str("x")}), arr},
         {"undefined", "2,1"}},
    });
}

// With NUMERIC, two numbers compare by value, but a pair with text in it compares as text: in [10,
// "9", 2], 2 precedes 10 by value and "10" precedes "9" as text, giving "2,10,9".
// RETURNINDEXEDARRAY yields the old positions in sorted order: for c, a, b that is "1,2,0", since
// a was at 1, b at 2 and c at 0.
TEST(ArrayClass, SortOptionsChangeTheOrderAndTheResult) {
    // The sort is not stable, and one row pins that down: "A" stands before "a" here, yet the
    // case-insensitive result begins "a,A", while "b" and "B" keep their order. A change of
    // algorithm that only reorders equal elements would therefore fail that row.
    const Expr mixedCase = strings({"b", "A", "c", "B", "a"});
    expectCases({
        {"NUMERIC",
         numbers({10, 9, 1, 100}),
         {call(arr, "sort", {options({"NUMERIC"})})},
         {"1,9,10,100"}},
        {"NUMERIC DESCENDING",
         numbers({10, 9, 1, 100}),
         {call(arr, "sort", {options({"NUMERIC", "DESCENDING"})})},
         {"100,10,9,1"}},
        {"NUMERIC compares text with numbers as text",
         array({num(10), str("9"), num(2)}),
         {call(arr, "sort", {options({"NUMERIC"})})},
         {"2,10,9"}},
        {"DESCENDING",
         strings({"b", "c", "a"}),
         {call(arr, "sort", {options({"DESCENDING"})})},
         {"c,b,a"}},
        {"CASEINSENSITIVE",
         strings({"b", "C", "a"}),
         {call(arr, "sort", {options({"CASEINSENSITIVE"})})},
         {"a,b,C"}},
        {"equal elements keep the order the player gives them",
         mixedCase,
         {call(arr, "sort", {options({"CASEINSENSITIVE"})})},
         {"a,A,b,B,c"}},
        {"UNIQUESORT with distinct elements sorts",
         numbers({3, 1, 2}),
         {call(arr, "sort", {options({"UNIQUESORT"})}), arr},
         {"1,2,3", "1,2,3"}},
        {"UNIQUESORT with a repeat returns 0 and leaves the array",
         numbers({3, 1, 3}),
         {call(arr, "sort", {options({"UNIQUESORT"})}), arr},
         {"0", "3,1,3"}},
        {"UNIQUESORT CASEINSENSITIVE sees a and A as equal",
         strings({"a", "A"}),
         {call(arr, "sort", {options({"UNIQUESORT", "CASEINSENSITIVE"})})},
         {"0"}},
        {"RETURNINDEXEDARRAY leaves the array",
         strings({"c", "a", "b"}),
         {call(arr, "sort", {options({"RETURNINDEXEDARRAY"})}), arr},
         {"1,2,0", "c,a,b"}},
        {"RETURNINDEXEDARRAY DESCENDING",
         strings({"c", "a", "b"}),
         {call(arr, "sort", {options({"RETURNINDEXEDARRAY", "DESCENDING"})})},
         {"0,2,1"}},
        {"a second number wins",
         numbers({10, 9}),
         {call(arr, "sort", {num(0), num(16)})},
         {"9,10"}},
    });
}

// function (x, y) { return x - y; } and friends, defined before `a`.
Actions withFunction(const char* name, const Expr& result) {
    Actions script;
    // The parameters are always named x and y, so `result` must refer to them by those names. The
    // caller goes on adding to the returned script, which keeps the definition ahead of any call.
    script.defineFunction(name, {"x", "y"}, returning(result));
    return script;
}

// The function returns x - y, so a negative result puts x first, and DESCENDING reverses that.
// UNIQUESORT finds the number 1 and the text "1" equal because both have the same text, and so
// returns 0.
TEST(ArrayClass, SortCallsACompareFunction) {
    const Expr difference = binary(var("x"), action::Subtract, var("y"));
    // A separate table is needed because expectCases starts each script with the assignment to `a`
    // and leaves no room to define `f` first.
    struct FunctionCase {
        const char* what;
        Expr initial;
        Exprs args;
        Lines expected;
    };
    const FunctionCase cases[] = {
        {"ascending", numbers({10, 9, 1, 100}), {var("f")}, {"1,9,10,100"}},
        {"with DESCENDING",
         numbers({10, 9, 1, 100}),
         {var("f"), options({"DESCENDING"})},
         {"100,10,9,1"}},
        {"with RETURNINDEXEDARRAY",
         numbers({30, 10, 20}),
         {var("f"), options({"RETURNINDEXEDARRAY"})},
         {"1,2,0"}},
        {"UNIQUESORT judges equality as text",
         array({num(1), str("1")}),
         {var("f"), options({"UNIQUESORT"})},
         {"0"}},
    };
    for (const FunctionCase& c : cases) {
        Actions script = withFunction("f", difference);
        assign(script, "a", c.initial);
        trace(script, call(var("a"), "sort", c.args));
        EXPECT_EQ(traceOf(script), c.expected) << c.what;
    }
}

// The sort runs in a block of its own so that the catch handler can trace what was thrown. The
// line "stop" shows that the exception travels out of sort to the script's own handler, and
// "3,1,2" shows that no half-finished order was written back.
TEST(ArrayClass, ACompareFunctionThatThrowsLeavesTheArrayAsItWas) {
    Actions thrower;
    thrower.push({std::string("stop")}).op(action::Throw);
    Actions script;
    script.defineFunction("f", {"x", "y"}, thrower);
    assign(script, "a", numbers({3, 1, 2}));
    Actions tried;
    evaluate(tried, call(var("a"), "sort", {var("f")}));
    Actions handler;
    trace(handler, var("e"));
    script.tryCatch(tried, std::string("e"), handler);
    trace(script, var("a"));
    EXPECT_EQ(traceOf(script), (Lines{"stop", "3,1,2"}));
}

TEST(ArrayClass, AContradictoryCompareFunctionStillEnds) {
    // function f(x, y) { n++; return n % 3 - 1; } over 60 elements: the
    // order is arbitrary but every element is still there once.
    Actions body;
    // SetVariable takes the name from below the value on the stack, so the name "n" goes on before
    // n is read and incremented.
    body.push({std::string("n")});
    var("n")(body);
    body.op(action::Increment).op(action::SetVariable);
    // The answers go round in a cycle that ignores x and y: n is 1, 2, 3 on the first three calls,
    // which gives 0, 1, -1. The same pair can thus be judged differently each time, and a sort
    // that loops until the answers agree might never finish.
    binary(binary(var("n"), action::Modulo, num(3)), action::Subtract, num(1))(body);
    body.op(action::Return);
    Actions script;
    script.defineFunction("f", {"x", "y"}, body);
    assign(script, "n", num(0));
    assign(script, "a", numbers({}));
    assign(script, "i", num(0));
    // The loop tests at its end, after i has been raised, so the pushed values are 0 to 59 and the
    // array has 60 elements.
    script.label("fill");
    evaluate(script, call(var("a"), "push", {var("i")}));
    assign(script, "i", binary(var("i"), action::Add2, num(1)));
    binary(var("i"), action::Less2, num(60))(script);
    script.ifTrue("fill");
    evaluate(script, call(var("a"), "sort", {var("f")}));
    // The sum of 0..59 proves no element was lost or doubled.
    assign(script, "sum", num(0));
    // The filling loop left i at 60, so it must go back to 0 before it can serve as the index for
    // adding up.
    assign(script, "i", num(0));
    script.label("add");
    assign(script, "sum", binary(var("sum"), action::Add2, at(var("a"), var("i"))));
    assign(script, "i", binary(var("i"), action::Add2, num(1)));
    binary(var("i"), action::Less2, num(60))(script);
    script.ifTrue("add");
    trace(script, length(var("a")));
    trace(script, var("sum"));
    // 0 + 1 + ... + 59 = 59 * 60 / 2 = 1770.
    EXPECT_EQ(traceOf(script), (Lines{"60", "1770"}));
}

Expr record(const char* name, double age) {
    return object({{"name", str(name)}, {"age", num(age)}});
}

// As text, "Cy" sorts before "al" because capitals come first, and the age 10 sorts before 9. The
// two ages of 30 create the tie that the second field breaks: "al,Cy,bob" by plain text, or
// "bob,Cy,al" with age descending and names compared without case. The same tie makes UNIQUESORT
// on age alone return 0, while age and name together are distinct and sort normally.
TEST(ArrayClass, SortOnOrdersObjectsByTheirFields) {
    const Expr people = array({record("bob", 30), record("al", 4), record("Cy", 30)});
    // [a[0].name, a[1].name, a[2].name]
    const Expr names = array(
        {get(at(arr, num(0)), "name"), get(at(arr, num(1)), "name"), get(at(arr, num(2)), "name")});
    // Sorted records print only as "[object Object]", so `names` is what reveals the order. Where
    // the call's own result does not matter, comma() runs the call first and passes on only the
    // names, leaving one line to expect.
    expectCases({
        {"one field as text",
         people,
         {call(arr, "sortOn", {str("name")}), names},
         {"[object Object],[object Object],[object Object]", "Cy,al,bob"}},
        {"numbers as text unless NUMERIC",
         array({record("x", 10), record("y", 9)}),
         {call(arr, "sortOn", {str("age")}), get(get(arr, "0"), "name")},
         {"[object Object],[object Object]", "x"}},
        {"NUMERIC",
         array({record("x", 10), record("y", 9)}),
         {comma(call(arr, "sortOn", {str("age"), options({"NUMERIC"})}),
                get(get(arr, "0"), "name"))},
         {"y"}},
        {"CASEINSENSITIVE",
         people,
         {comma(call(arr, "sortOn", {str("name"), options({"CASEINSENSITIVE"})}), names)},
         {"al,bob,Cy"}},
        {"two fields, the second breaking ties",
         people,
         {comma(call(arr, "sortOn", {strings({"age", "name"}), options({"NUMERIC"})}), names)},
         {"al,Cy,bob"}},
        {"options per field",
         people,
         {comma(call(arr, "sortOn",
                     {strings({"age", "name"}),
                      array({options({"NUMERIC", "DESCENDING"}), options({"CASEINSENSITIVE"})})}),
                names)},
         {"bob,Cy,al"}},
        {"RETURNINDEXEDARRAY",
         people,
         {call(arr, "sortOn", {str("name"), options({"RETURNINDEXEDARRAY"})}), names},
         {"2,1,0", "bob,al,Cy"}},
        {"UNIQUESORT with a repeat",
         people,
         {call(arr, "sortOn", {str("age"), options({"UNIQUESORT"})}), names},
         {"0", "bob,al,Cy"}},
        {"UNIQUESORT over two fields",
         people,
         {call(arr, "sortOn", {strings({"age", "name"}), options({"UNIQUESORT", "NUMERIC"})})},
         {"[object Object],[object Object],[object Object]"}},
        {"no arguments does nothing",
         people,
         {call(arr, "sortOn"), names},
         {"undefined", "bob,al,Cy"}},
    });
}

// o = {0: "a", 1: "b", length: 2} with Array.prototype's methods on it.
Actions withArrayLike(std::initializer_list<const char*> methods) {
    Actions script;
    assign(script, "o", object({{"0", str("a")}, {"1", str("b")}, {"length", num(2)}}));
    // Each function is taken from the prototype and stored on `o`, so calling it through `o` makes
    // that plain object its `this`. The object has to be assigned before this loop can add members
    // to it.
    for (const char* method : methods)
        setMember(script, var("o"), method, get(get(var("Array"), "prototype"), method));
    return script;
}

// Writing `length` back differs by method: push and splice update it, whereas pop, shift and
// unshift leave it at 2 although elements have moved. Unshift even returns 3 while `length` still
// reads 2. Concat does not spread the object, so the object and the number 1 make a result of
// length 2.
TEST(ArrayClass, MethodsWorkOnObjectsWithALength) {
    const Expr o = var("o");
    struct GenericCase {
        const char* what;
        const char* method;
        Exprs traced;
        Lines expected;
    };
    const GenericCase cases[] = {
        {"join", "join", {call(o, "join", {str("-")})}, {"a-b"}},
        {"push sets the length",
         "push",
         {call(o, "push", {str("c")}), get(o, "length"), get(o, "2")},
         {"3", "3", "c"}},
        {"pop keeps the length",
         "pop",
         {call(o, "pop"), get(o, "length"), get(o, "1")},
         {"b", "2", "undefined"}},
        {"shift moves down and keeps the length",
         "shift",
         {call(o, "shift"), get(o, "0"), get(o, "1"), get(o, "length")},
         {"a", "b", "undefined", "2"}},
        {"unshift moves up and keeps the length",
         "unshift",
         {call(o, "unshift", {str("z")}), get(o, "0"), get(o, "2"), get(o, "length")},
         {"3", "z", "b", "2"}},
        {"reverse", "reverse", {comma(call(o, "reverse"), get(o, "0"))}, {"b"}},
        {"slice", "slice", {call(o, "slice", {num(1)})}, {"b"}},
        {"splice sets the length",
         "splice",
         {call(o, "splice", {num(0), num(1)}), get(o, "0"), get(o, "length")},
         {"a", "b", "1"}},
        {"sort", "sort", {comma(call(o, "sort", {options({"DESCENDING"})}), get(o, "0"))}, {"b"}},
        {"concat takes this as one element",
         "concat",
         {get(call(o, "concat", {num(1)}), "length")},
         {"2"}},
    };
    for (const GenericCase& c : cases) {
        // Only the method under test is put on the object, so each row starts from the same two
        // elements and length.
        Actions script = withArrayLike({c.method});
        for (const Expr& e : c.traced)
            trace(script, e);
        EXPECT_EQ(traceOf(script), c.expected) << c.what;
    }
}

// Going over the limit ends the script instead of returning a value or cutting the array short, so
// the trace after the failing step never prints. The two halves reach the same count, 16777217, by
// different routes.
TEST(ArrayClass, TooLargeAnArrayStopsTheScript) {
    Actions byLength;
    byLength.trace("before");
    assign(byLength, "a", construct("Array", {num(16777217)}));
    byLength.trace("not reached");
    EXPECT_EQ(traceOf(byLength), Lines{"before"});

    Actions byPush;
    // Claiming the length on a plain object brings push to the limit without first building an
    // array of that size; adding one element then asks for 16777216 + 1.
    assign(byPush, "o", object({{"length", num(16777216)}}));
    setMember(byPush, var("o"), "push", get(get(var("Array"), "prototype"), "push"));
    byPush.trace("before");
    evaluate(byPush, call(var("o"), "push", {num(1)}));
    byPush.trace("not reached");
    EXPECT_EQ(traceOf(byPush), Lines{"before"});
}

// The array becomes [1, a], so its text needs its own text again, without end. The script must
// stop at that point instead of hanging or crashing: neither the join's trace nor the one after it
// prints.
TEST(ArrayClass, AnArrayThatContainsItselfStopsTheScriptWhenJoined) {
    Actions script;
    assign(script, "a", numbers({1}));
    evaluate(script, call(var("a"), "push", {var("a")}));
    script.trace("before");
    trace(script, call(var("a"), "join"));
    script.trace("not reached");
    EXPECT_EQ(traceOf(script), Lines{"before"});
}

} // namespace
