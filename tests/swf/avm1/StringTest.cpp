// The String methods: positions in characters (bytes before version 6),
// the rules for negative, missing and out-of-range arguments, split in each
// version, case mapping, and methods borrowed by other objects.

#include "ScriptExpr.h"
#include "ScriptFixture.h"

#include <gtest/gtest.h>

using namespace swf;
using namespace swf::test;
using namespace swf::test::expr;

namespace {

using Lines = std::vector<std::string>;

// One traced expression per case.
struct Case {
    // An Expr only appends actions when it is called, so building a case runs no script.
    Expr traced;
    // Must match the traced line byte for byte, so text beyond ASCII is spelled out in UTF-8 for
    // version 8 and in single bytes for version 5.
    std::string expected;
    // Left out, it is 8. Cases that set 5 or 6 pin down a result that depends on the movie's
    // version.
    std::uint8_t version = 8;
};

// Gives each case a script and a movie of its own, so no state passes from one to the next. A
// mismatch doesn't stop the loop, and the later cases still run.
void expectCases(const char* family, const std::vector<Case>& cases) {
    int index = 0;
    for (const Case& c : cases) {
        Actions a;
        trace(a, c.traced);
        // The whole list of lines is compared, so a script that traces nothing, or traces an extra
        // line, fails as well.
        EXPECT_EQ(traceOf(a, c.version), Lines{c.expected})
            << family << " case " << index << " (version " << int(c.version) << ")";
        // Counts from zero in the order of the table; together with the family name it is what
        // finds a failed case.
        ++index;
    }
}

// Calls the method on a string literal. The arguments go on the stack before the text, as
// CallMethod needs them.
Expr on(const char* text, const char* method, Exprs args = {}) {
    return call(str(text), method, std::move(args));
}

TEST(StringMethods, CharAtAndCharCodeAt) {
    // The index is cut to an integer (1.9 reads as 1), text is converted, and a missing index is
    // 0. Outside the text the result is empty. The accented word has three characters but four
    // bytes: index 1 gives both bytes of the middle letter in version 8 and only C3 in version 5,
    // where index 2 gives the other byte, A4.
    expectCases("charAt", {
                              {on("hello", "charAt", {num(1)}), "e"},
                              {on("hello", "charAt", {num(1.9)}), "e"},
                              {on("hello", "charAt", {str("2")}), "l"},
                              {on("hello", "charAt"), "h"},
                              {on("hello", "charAt", {num(-1)}), ""},
                              {on("hello", "charAt", {num(5)}), ""},
                              {on("h\xC3\xA4h", "charAt", {num(1)}), "\xC3\xA4"},
                              {on("h\xC3\xA4h", "charAt", {num(1)}), "\xC3", 5},
                              {on("h\xC3\xA4h", "charAt", {num(2)}), "h"},
                              {on("h\xC3\xA4h", "charAt", {num(2)}), "\xA4", 5},
                          });
    // Past the end the answer is NaN in version 8 but 0 in version 5, while a negative index is
    // NaN in both. The last pair reads the same two bytes as one character, 228, or as the first
    // byte alone, 0xC3 = 195.
    expectCases("charCodeAt", {
                                  {on("hello", "charCodeAt", {num(0)}), "104"},
                                  {on("hello", "charCodeAt", {num(9)}), "NaN"},
                                  {on("hello", "charCodeAt", {num(9)}), "0", 5},
                                  {on("hello", "charCodeAt", {num(-1)}), "NaN"},
                                  {on("hello", "charCodeAt", {num(-1)}), "NaN", 5},
                                  {on("\xC3\xA4", "charCodeAt", {num(0)}), "228"},
                                  {on("\xC3\xA4", "charCodeAt", {num(0)}), "195", 5},
                              });
}

TEST(StringMethods, ConcatAndFromCharCode) {
    // Holds the String constructor, the receiver of the calls below, and not the function itself.
    const Expr fromCharCode = var("String");
    // An undefined argument adds the word in version 8 and nothing in version 6.
    expectCases("concat", {
                              {on("a", "concat", {str("b"), num(1), undefined()}), "ab1undefined"},
                              {on("a", "concat", {str("b"), num(1), undefined()}), "ab1", 6},
                              {on("a", "concat"), "a"},
                          });
    // A zero code ends the text, so 72, 0, 73 leaves only "H". Codes wrap at 16 bits: 65536 + 65
    // is 65, "A". In version 5 a code up to 255 is written as one byte, and 0x8140 as two, the
    // high byte first.
    expectCases("fromCharCode",
                {
                    {call(fromCharCode, "fromCharCode", {num(104), num(105)}), "hi"},
                    {call(fromCharCode, "fromCharCode", {num(72), num(0), num(73)}), "H"},
                    {call(fromCharCode, "fromCharCode", {num(228)}), "\xC3\xA4"},
                    {call(fromCharCode, "fromCharCode", {num(65536 + 65)}), "A"},
                    {call(fromCharCode, "fromCharCode", {num(228)}), "\xE4", 5},
                    {call(fromCharCode, "fromCharCode", {num(0x8140)}), "\x81\x40", 5},
                    {call(fromCharCode, "fromCharCode"), ""},
                });
}

TEST(StringMethods, IndexOfAndLastIndexOf) {
    // A negative or undefined start counts as 0. An empty needle is found at the start position
    // itself, up to and including the length: 5 gives 5, but 9 gives -1. With no needle at all the
    // result is undefined, not -1. The second "h" of the accented word is at character 2, or at
    // byte 3 in version 5.
    expectCases("indexOf", {
                               {on("hello", "indexOf", {str("l")}), "2"},
                               {on("hello", "indexOf", {str("l"), num(3)}), "3"},
                               {on("hello", "indexOf", {str("l"), num(-5)}), "2"},
                               {on("hello", "indexOf", {str("h"), undefined()}), "0"},
                               {on("hello", "indexOf", {str("z")}), "-1"},
                               {on("hello", "indexOf", {str("lo")}), "3"},
                               {on("hello", "indexOf", {str("")}), "0"},
                               {on("hello", "indexOf", {str(""), num(5)}), "5"},
                               {on("hello", "indexOf", {str(""), num(9)}), "-1"},
                               {on("hello", "indexOf"), "undefined"},
                               {on("h\xC3\xA4h", "indexOf", {str("h"), num(1)}), "2"},
                               {on("h\xC3\xA4h", "indexOf", {str("h"), num(1)}), "3", 5},
                               {on("a1b", "indexOf", {num(1)}), "1"},
                           });
    // The second argument is the last position where a match may begin, not where it must end:
    // "hello" is found with 0. The letter "l" stands at 2 and 3, so a limit of 2 gives 2 and a
    // limit of 1 gives -1.
    expectCases("lastIndexOf", {
                                   {on("hello", "lastIndexOf", {str("l")}), "3"},
                                   {on("hello", "lastIndexOf", {str("l"), num(2)}), "2"},
                                   {on("hello", "lastIndexOf", {str("l"), num(1)}), "-1"},
                                   {on("hello", "lastIndexOf", {str("l"), num(-1)}), "-1"},
                                   {on("hello", "lastIndexOf", {str("l"), num(99)}), "3"},
                                   {on("hello", "lastIndexOf", {str("hello"), num(0)}), "0"},
                                   {on("hello", "lastIndexOf", {str("")}), "5"},
                                   {on("hello", "lastIndexOf", {str("z")}), "-1"},
                                   {on("hello", "lastIndexOf"), "undefined"},
                                   {on("h\xC3\xA4h\xC3\xA4", "lastIndexOf", {str("h")}), "2"},
                               });
}

TEST(StringMethods, SliceSubstringAndSubstr) {
    // Negative positions count from the end: -3 and -1 become 2 and 4, which gives "ll". A start
    // still below zero becomes 0, and an end before the start gives empty text, with no swap.
    expectCases("slice", {
                             {on("hello", "slice", {num(1)}), "ello"},
                             {on("hello", "slice", {num(1), num(3)}), "el"},
                             {on("hello", "slice", {num(-3)}), "llo"},
                             {on("hello", "slice", {num(-3), num(-1)}), "ll"},
                             {on("hello", "slice", {num(3), num(1)}), ""},
                             {on("hello", "slice", {num(-99)}), "hello"},
                             {on("hello", "slice", {num(1), undefined()}), "ello"},
                             {on("hello", "slice"), "undefined"},
                             {on("h\xC3\xA4h", "slice", {num(1), num(2)}), "\xC3\xA4"},
                         });
    // Unlike slice, negative positions become 0 and ends in the wrong order are swapped: 1 and -5
    // become 1 and 0, then 0 and 1, giving "h". Text that is no number reads as 0.
    expectCases("substring", {
                                 {on("hello", "substring", {num(1), num(3)}), "el"},
                                 {on("hello", "substring", {num(3), num(1)}), "el"},
                                 {on("hello", "substring", {num(-2), num(2)}), "he"},
                                 {on("hello", "substring", {num(1), num(-5)}), "h"},
                                 {on("hello", "substring", {num(2)}), "llo"},
                                 {on("hello", "substring", {num(9)}), ""},
                                 {on("hello", "substring", {str("x"), num(2)}), "he"},
                                 {on("hello", "substring"), "undefined"},
                             });
    // A negative count has the text's length added to it: for "hello", -2 becomes 3 and gives
    // "ell", -4 becomes 1, and -5 becomes 0, which gives empty text.
    expectCases("substr",
                {
                    {on("hello", "substr", {num(1), num(3)}), "ell"},
                    {on("hello", "substr", {num(1)}), "ello"},
                    {on("hello", "substr", {num(-3)}), "llo"},
                    {on("hello", "substr", {num(-3), num(2)}), "ll"},
                    {on("hello", "substr", {num(1), num(-2)}), "ell"},
                    {on("hello", "substr", {num(1), num(-4)}), "e"},
                    {on("hello", "substr", {num(1), num(-5)}), ""},
                    {on("hello", "substr", {num(1), num(99)}), "ello"},
                    {on("hello", "substr", {num(9)}), ""},
                    {on("hello", "substr"), "undefined"},
                    {on("\xC3\xA4\xC3\xB6\xC3\xBC", "substr", {num(1), num(1)}), "\xC3\xB6"},
                    {on("\xC3\xA4\xC3\xB6\xC3\xBC", "substr", {num(1), num(1)}), "\xA4", 5},
                });
}

// What split gives, as "count:elements joined with |".
Expr described(const Expr& parts) {
    // The count is needed because an empty array and an array holding one empty string both join
    // to nothing; they show as "0:" and "1:". The expression is written out twice, so the split
    // runs twice.
    return binary(binary(get(parts, "length"), action::Add2, str(":")), action::Add2,
                  call(parts, "join", {str("|")}));
}

TEST(StringMethods, SplitFollowsTheRulesOfEachVersion) {
    // A missing separator leaves the text whole in version 8 but means a comma in version 5. An
    // empty one splits into characters in version 8 and does nothing in version 5. Null is turned
    // into the text "null", and a limit of 0 or below gives no elements.
    expectCases("split", {
                             {described(on("a,b,c", "split", {str(",")})), "3:a|b|c"},
                             {described(on("a,b,c", "split", {str(","), num(2)})), "2:a|b"},
                             {described(on("a,b,c", "split", {str(","), num(0)})), "0:"},
                             {described(on("a,b,c", "split", {str(","), num(-1)})), "0:"},
                             {described(on("a,,b", "split", {str(",")})), "3:a||b"},
                             {described(on("abcabc", "split", {str("bc")})), "3:a|a|"},
                             {described(on("anullb", "split", {null()})), "2:a|b"},
                             {described(on("a,b", "split")), "1:a,b"},
                             {described(on("a,b", "split", {undefined()})), "1:a,b"},
                             {described(on("a,b", "split")), "2:a|b", 5},
                             {described(on("abc", "split", {str("")})), "3:a|b|c"},
                             {described(on("abc", "split", {str(""), num(2)})), "2:a|b"},
                             {described(on("abc", "split", {str("")})), "1:abc", 5},
                             {described(on("", "split", {str(",")})), "1:"},
                             {described(on("", "split", {str("")})), "0:"},
                             {described(on("h\xC3\xA4h", "split", {str("")})), "3:h|\xC3\xA4|h"},
                         });
}

TEST(StringMethods, CaseMappingCoversLettersBeyondAscii) {
    // Sharp s has no single capital and stays, and final sigma gets the ordinary capital sigma.
    // The capital of FF lies outside Latin-1, so version 5 leaves that byte alone, while version 8
    // maps the same letter to a character beyond that range.
    expectCases("case",
                {
                    {on("Hello World 1!", "toUpperCase"), "HELLO WORLD 1!"},
                    {on("Hello World 1!", "toLowerCase"), "hello world 1!"},
                    {on("\xC3\xA0\xC3\xA9\xC3\xAE \xC3\x9F", "toUpperCase"),
                     "\xC3\x80\xC3\x89\xC3\x8E \xC3\x9F"},
                    {on("\xC3\x80\xC3\x89\xC3\x8E", "toLowerCase"), "\xC3\xA0\xC3\xA9\xC3\xAE"},
                    {on("\xCE\xB1\xCE\xB2\xCF\x82", "toUpperCase"), "\xCE\x91\xCE\x92\xCE\xA3"},
                    {on("\xD0\xBF\xD1\x80\xD0\xB8", "toUpperCase"), "\xD0\x9F\xD0\xA0\xD0\x98"},
                    {on("\xC4\x80\xC5\x81", "toLowerCase"), "\xC4\x81\xC5\x82"},
                    {on("\xC3\xBF", "toUpperCase"), "\xC5\xB8"},
                    {on("\xE9", "toUpperCase"), "\xC9", 5},
                    {on("\xFF", "toUpperCase"), "\xFF", 5},
                });
}

TEST(StringMethods, OtherObjectsLendTheirTextAsThis) {
    const Expr stringPrototype = get(var("String"), "prototype");
    struct Borrowed {
        Expr receiver;
        const char* method;
        Exprs args;
        const char* expected;
    };
    // A plain object's text is "[object Object]", 15 characters long, so -7 and -1 become 8 and 14
    // and cut out "Object". The array reads as "1,2", is split at the comma, and the resulting
    // array is traced as "1,2" again.
    const Borrowed cases[] = {
        {construct("Number", {num(12345)}), "charAt", {num(1)}, "2"},
        {object({}), "indexOf", {str("obj")}, "1"},
        {object({}), "slice", {num(-7), num(-1)}, "Object"},
        {construct("Array", {num(1), num(2)}), "split", {str(",")}, "1,2"},
        {construct("Boolean", {boolean(true)}), "toUpperCase", {}, "TRUE"},
    };
    for (const Borrowed& c : cases) {
        Actions a;
        // The variable matters: evaluating the receiver again would construct a new object without
        // the borrowed method.
        assign(a, "o", c.receiver);
        setMember(a, var("o"), c.method, get(stringPrototype, c.method));
        trace(a, call(var("o"), c.method, c.args));
        EXPECT_EQ(traceOf(a), Lines{c.expected}) << c.method;
    }
}

TEST(StringMethods, WrappersAnswerLikeThePrimitive) {
    Actions a;
    assign(a, "s", construct("String", {str("wrapped")}));
    // In a text of 7 characters, -4 becomes 3, and three characters from there are "ppe".
    trace(a, call(var("s"), "substr", {num(-4), num(3)}));
    trace(a, call(var("s"), "toUpperCase"));
    // The two neighbouring separators leave an empty element between them: "wra", "", "ed".
    trace(a, get(call(var("s"), "split", {str("p")}), "length"));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(traceOf(a), (Lines{"ppe", "WRAPPED", "3"}));
}

} // namespace
