// AsBroadcaster: initialize, and the listener list its methods keep, down
// to the player's details (== comparisons, moving a listener to the end,
// the methods reached through the object so scripts may replace them).

#include "swf/avm1/Vm.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace swf::avm1;

namespace {

// What the listeners' natives saw: "name(arg,arg)" per call.
std::vector<std::string> heard;

// One native serves as listener method, as `removeListener` and as `push`, so a line in `heard`
// tells the calls apart by the receiver's `name` property: listener "a" called with 1 and "x"
// records "a(1,x)". A call without a receiver records "?" in place of the name. The native returns
// undefined, so a "true" that a test gets back from a broadcaster method can't have come from
// here.
Value recordCall(Vm& vm, Object* self, std::span<const Value> args) {
    std::string line = self ? vm.toString(self->get("name")) : "?";
    line += "(";
    for (std::size_t i = 0; i < args.size(); ++i)
        line += (i ? "," : "") + vm.toString(args[i]);
    heard.push_back(line + ")");
    return {};
}

class Broadcasting : public ::testing::Test {
  protected:
    // `heard` is global to the file and outlives the fixture, so calls recorded by one test would
    // otherwise show up in the next.
    void SetUp() override { heard.clear(); }

    Object* asBroadcaster() { return vm_.global()->get("AsBroadcaster").object(); }

    // Calls `initialize` as a script would, with AsBroadcaster as receiver and the new object as
    // argument. The object is changed in place, so the call's own result isn't needed.
    Object* newBroadcaster() {
        Object* broadcaster = vm_.newObject();
        const Value args[] = {Value(broadcaster)};
        vm_.callMethod(asBroadcaster(), "initialize", args);
        return broadcaster;
    }

    // A listener named `name` whose `event` method records its calls.
    Object* newListener(const std::string& name, const char* event = "onEvent") {
        Object* listener = vm_.newObject();
        listener->set("name", Value(name));
        listener->set(event, Value(vm_.newNative(recordCall)));
        return listener;
    }

    Value call(Object* target, const char* method, std::vector<Value> args = {}) {
        return vm_.callMethod(target, method, args);
    }

    // Joins the list through its own script method, so the text shows entries in list order.
    // "none" means `_listeners` holds no object, which keeps that case apart from an empty list,
    // whose text is "".
    std::string listeners(Object* broadcaster) {
        Object* list = broadcaster->get("_listeners").object();
        return list ? vm_.toString(call(list, "join", {Value(",")})) : "none";
    }

    Vm vm_{8};
};

TEST_F(Broadcasting, InitializeGivesHiddenPermanentMembersAndAnEmptyList) {
    Object* broadcaster = newBroadcaster();
    EXPECT_TRUE(broadcaster->enumerableKeys().empty());
    for (const char* member : {"broadcastMessage", "addListener", "removeListener", "_listeners"}) {
        // Checked before the removal: `remove` answering false then means the member is protected,
        // not that it was absent or merely inherited.
        EXPECT_TRUE(broadcaster->hasOwn(member)) << member;
        EXPECT_FALSE(broadcaster->remove(member)) << member;
    }
    EXPECT_EQ(vm_.toString(broadcaster->get("_listeners").object()->get("length")), "0");
    // addListener is AsBroadcaster's own; broadcastMessage is made anew.
    EXPECT_EQ(broadcaster->get("addListener").object(),
              asBroadcaster()->get("addListener").object());
    EXPECT_NE(broadcaster->get("broadcastMessage").object(),
              asBroadcaster()->get("broadcastMessage").object());
    // A second broadcaster is made just for this comparison: were the list shared, listeners added
    // to one object would hear the other's messages.
    EXPECT_NE(broadcaster->get("_listeners").object(),
              newBroadcaster()->get("_listeners").object());
}

TEST_F(Broadcasting, ListenersHearTheMessageInOrderWithItsArguments) {
    Object* broadcaster = newBroadcaster();
    // With an empty list the answer is undefined rather than false; the same call answers true
    // once listeners are there.
    EXPECT_TRUE(call(broadcaster, "broadcastMessage", {Value("onEvent")}).isUndefined());
    Object* a = newListener("a");
    Object* b = newListener("b");
    EXPECT_EQ(vm_.toString(call(broadcaster, "addListener", {Value(a)})), "true");
    call(broadcaster, "addListener", {Value(b)});
    const Value answer =
        call(broadcaster, "broadcastMessage", {Value("onEvent"), Value(1.0), Value("x")});
    EXPECT_EQ(vm_.toString(answer), "true");
    EXPECT_EQ(heard, (std::vector<std::string>{"a(1,x)", "b(1,x)"}));
    // Any listener makes the answer true, whether it has the method or not.
    heard.clear();
    EXPECT_EQ(vm_.toString(call(broadcaster, "broadcastMessage", {Value("onOther")})), "true");
    EXPECT_TRUE(heard.empty());
    // No name, no broadcast.
    EXPECT_TRUE(call(broadcaster, "broadcastMessage").isUndefined());
}

TEST_F(Broadcasting, AnAddedListenerMovesToTheEnd) {
    Object* broadcaster = newBroadcaster();
    Object* a = newListener("a");
    Object* b = newListener("b");
    // The list grows to a, then a,b; adding a again takes out its old entry before appending it,
    // which leaves b,a. So a is heard once, and last.
    for (Object* listener : {a, b, a})
        call(broadcaster, "addListener", {Value(listener)});
    call(broadcaster, "broadcastMessage", {Value("onEvent")});
    EXPECT_EQ(heard, (std::vector<std::string>{"b()", "a()"}));
}

TEST_F(Broadcasting, RemoveListenerComparesWithEqualsAndTakesTheFirstMatch) {
    // `list` is what the broadcaster holds at the start, `answer` the text of what
    // `removeListener` returns and `left` the entries joined with commas afterwards.
    struct Case {
        std::vector<Value> list;
        Value removed;
        const char* answer;
        const char* left;
    };
    // A Number object wrapping 5, which equals the plain 5 only through the conversion that ==
    // does.
    Object* five = vm_.toObject(Value(5.0));
    // Removing 1 from 1,2,1 leaves "2,1", so one match goes and the later duplicate stays.
    // Undefined equals null and takes that entry, while 0 skips null and takes false. The last two
    // rows match an object with a number and a string with a number.
    const Case cases[] = {
        {{Value(1.0), Value(2.0), Value(1.0)}, Value(1.0), "true", "2,1"},
        {{Value(1.0)}, Value(3.0), "false", "1"},
        {{Value::null(), Value(false)}, Value(), "true", "false"},
        {{Value::null(), Value(false)}, Value(0.0), "true", "null"},
        {{Value(5.0)}, Value(five), "true", ""},
        {{Value("5")}, Value(5.0), "true", ""},
    };
    for (const Case& c : cases) {
        Object* broadcaster = newBroadcaster();
        // Pushed straight onto the list, because `addListener` removes an equal entry first and
        // would turn 1,2,1 into 2,1 before the test began.
        call(broadcaster->get("_listeners").object(), "push", c.list);
        EXPECT_EQ(vm_.toString(call(broadcaster, "removeListener", {c.removed})), c.answer);
        EXPECT_EQ(listeners(broadcaster), c.left);
    }
}

TEST_F(Broadcasting, AddListenerGoesThroughTheObjectsOwnMethods) {
    // An object with AsBroadcaster's addListener but its own removeListener
    // and a list that is no array: both of its methods are called.
    Object* target = vm_.newObject();
    // The one method is borrowed without calling `initialize`, so the object has no hidden members
    // and the two recording natives below can stand in their places.
    target->set("addListener", asBroadcaster()->get("addListener"));
    target->set("name", Value("target"));
    target->set("removeListener", Value(vm_.newNative(recordCall)));
    Object* list = vm_.newObject();
    list->set("name", Value("list"));
    list->set("push", Value(vm_.newNative(recordCall)));
    target->set("_listeners", Value(list));
    EXPECT_EQ(vm_.toString(call(target, "addListener", {Value(7.0)})), "true");
    // The order matters: the old entry is removed through the target before the new one is pushed
    // on the list, and both calls get the listener itself, 7.
    EXPECT_EQ(heard, (std::vector<std::string>{"target(7)", "list(7)"}));
}

TEST_F(Broadcasting, AnEmptyEventNameCallsTheListenerItself) {
    Object* broadcaster = newBroadcaster();
    Object* function = vm_.newNative(recordCall);
    call(broadcaster, "addListener", {Value(function)});
    call(broadcaster, "broadcastMessage", {Value("")});
    // The "?" shows that the function ran without a receiver, and the empty brackets that the
    // event name isn't passed on as an argument.
    EXPECT_EQ(heard, (std::vector<std::string>{"?()"}));
}

// This test makes its own Vm, since the fixture's is fixed at version 8 and the members are hidden
// by version.
TEST(AsBroadcaster, Swf5SeesTheFunctionButNotItsMembers) {
    Vm vm(5);
    const Value asBroadcaster = vm.global()->get("AsBroadcaster");
    EXPECT_EQ(vm.typeOf(asBroadcaster), "function");
    EXPECT_TRUE(asBroadcaster.object()->get("initialize").isUndefined());
    EXPECT_TRUE(asBroadcaster.object()->get("prototype").isUndefined());
}

} // namespace
