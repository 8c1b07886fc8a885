// Key, Mouse, Stage and Selection before the host sends any input: key
// constants and an idle keyboard, pointer visibility, the stage's size and
// settings, no focus; and each keeps listeners.

#include "ScriptExpr.h"
#include "ScriptFixture.h"
#include "swf/avm1/Vm.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace swf;
using namespace swf::test;
using namespace swf::test::expr;

namespace {

// The expression is built as script actions and run by the interpreter, so a case also covers
// looking the object up by name. The expected text is what trace prints.
struct Case {
    const char* what;
    Expr expression;
    const char* expected;
};

// Cases that depend on an earlier step do it in the same expression: the pointer is hidden and
// shown within one comma expression, whose value is that of its second call.
TEST(InputObjects, AnswerAsAnIdlePlayerDoes) {
    const Case cases[] = {
        {"Key.LEFT", get(var("Key"), "LEFT"), "37"},
        {"Key.DELETEKEY", get(var("Key"), "DELETEKEY"), "46"},
        {"Key.PGDN", get(var("Key"), "PGDN"), "34"},
        {"nothing is down", call(var("Key"), "isDown", {num(37)}), "false"},
        {"nothing is toggled", call(var("Key"), "isToggled", {num(20)}), "false"},
        {"no key yet", call(var("Key"), "getCode"), "0"},
        {"no character yet", call(var("Key"), "getAscii"), "0"},
        {"hiding a shown pointer", call(var("Mouse"), "hide"), "0"},
        {"showing a hidden pointer", comma(call(var("Mouse"), "hide"), call(var("Mouse"), "show")),
         "1"},
        {"stage width", get(var("Stage"), "width"), "550"},
        {"stage height", get(var("Stage"), "height"), "400"},
        {"scale mode", get(var("Stage"), "scaleMode"), "showAll"},
        {"menu", get(var("Stage"), "showMenu"), "true"},
        {"no focus", call(var("Selection"), "getFocus"), "null"},
        {"focus cannot be given", call(var("Selection"), "setFocus", {boolean(false)}), "false"},
        {"focus can be cleared", call(var("Selection"), "setFocus", {null()}), "true"},
        {"no caret", call(var("Selection"), "getCaretIndex"), "-1"},
        {"no selection start", call(var("Selection"), "getBeginIndex"), "-1"},
        {"no selection end", call(var("Selection"), "getEndIndex"), "-1"},
    };
    for (const Case& c : cases) {
        Actions a;
        trace(a, c.expression);
        const auto lines = traceOf(a, 6);
        // Stops the test when the script traced nothing, since lines[0] would then read from an
        // empty list.
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_EQ(lines[0], c.expected) << c.what;
    }
}

TEST(InputObjects, StageSettingsKeepWhatScriptsSet) {
    Actions a;
    // Names of scale modes match whatever their case and read back in the standard spelling, here
    // "noScale".
    setMember(a, var("Stage"), "scaleMode", str("NOSCALE"));
    trace(a, get(var("Stage"), "scaleMode"));
    // An unknown mode is ignored, so the second trace still gives "noScale".
    setMember(a, var("Stage"), "scaleMode", str("stretch"));
    trace(a, get(var("Stage"), "scaleMode"));
    // The letters are accepted in either case and order, and read back as "TR".
    setMember(a, var("Stage"), "align", str("rt"));
    trace(a, get(var("Stage"), "align"));
    // Scripts can't resize the stage: the write is dropped and the width stays 550.
    setMember(a, var("Stage"), "width", num(10));
    trace(a, get(var("Stage"), "width"));
    // The number is converted on the way in, so 0 reads back as false.
    setMember(a, var("Stage"), "showMenu", num(0));
    trace(a, get(var("Stage"), "showMenu"));
    const std::vector<std::string> expected = {"noScale", "noScale", "TR", "550", "false"};
    EXPECT_EQ(traceOf(a, 6), expected);
}

// Counts the entries of _listeners after adding and after removing the same object, which must
// take the length from 1 back to 0.
TEST(InputObjects, EachKeepsListeners) {
    for (const char* name : {"Key", "Mouse", "Stage", "Selection"}) {
        Actions a;
        assign(a, "heard", str(""));
        assign(a, "listener", object({}));
        evaluate(a, call(var(name), "addListener", {var("listener")}));
        trace(a, get(get(var(name), "_listeners"), "length"));
        evaluate(a, call(var(name), "removeListener", {var("listener")}));
        trace(a, get(get(var(name), "_listeners"), "length"));
        const std::vector<std::string> expected = {"1", "0"};
        EXPECT_EQ(traceOf(a, 6), expected) << name;
    }
}

// Feeds key events straight into the machine's keyboard, without a movie, and asks Key about them
// from the script side.
TEST(InputObjects, KeysTheHostReportsAreSeen) {
    swf::avm1::Vm vm(6);
    swf::avm1::Object* key = vm.global()->get("Key").object();
    ASSERT_NE(key, nullptr);
    vm.keyboard().press(20, 0);
    // A press carries the key code and the character separately: isDown and getCode go by 65,
    // getAscii by 'a', which is 97.
    vm.keyboard().press(65, 'a');
    const swf::avm1::Value code[] = {65.0};
    EXPECT_TRUE(vm.callMethod(key, "isDown", code).boolean());
    EXPECT_EQ(vm.toString(vm.callMethod(key, "getAscii", {})), "97");
    vm.keyboard().release(65);
    EXPECT_FALSE(vm.callMethod(key, "isDown", code).boolean());
    // The last key's code outlives its release, although isDown has already turned false.
    EXPECT_EQ(vm.toString(vm.callMethod(key, "getCode", {})), "65");
    const swf::avm1::Value capsLock[] = {20.0};
    EXPECT_TRUE(vm.callMethod(key, "isToggled", capsLock).boolean());
    vm.keyboard().release(20);
    // The second press of the key flips its toggle back. One press left it on, two leave it off,
    // whether or not the key is held.
    vm.keyboard().press(20, 0);
    EXPECT_FALSE(vm.callMethod(key, "isToggled", capsLock).boolean());
}

} // namespace
