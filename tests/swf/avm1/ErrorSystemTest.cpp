// Error (its message, name and toString) and System (what the player says
// about itself, the security calls and the version-dependent settings).

#include "swf/avm1/Vm.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace swf::avm1;

namespace {

// The message keeps the type it was given: 7.8898 stays a number and null stays null. With no
// argument, or undefined, the string found on the prototype shows through, and toString still has
// "Error" to say.
TEST(Error, KeepsTheMessageGivenAndFallsBackOnThePrototypes) {
    struct Case {
        std::vector<Value> args;
        const char* toString;
        const char* messageType;
    };
    const Case cases[] = {
        {{}, "Error", "string"},
        {{Value()}, "Error", "string"},
        {{Value("boom")}, "boom", "string"},
        {{Value(7.8898)}, "7.8898", "number"},
        {{Value::null()}, "null", "null"},
    };
    Vm vm(8);
    const Value errorClass = vm.global()->get("Error");
    for (const Case& c : cases) {
        Object* error = vm.construct(errorClass, c.args).object();
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(vm.toString(vm.callMethod(error, "toString", {})), c.toString);
        EXPECT_EQ(vm.typeOf(error->get("message")), c.messageType);
        EXPECT_EQ(vm.toString(error->get("name")), "Error");
        EXPECT_TRUE(vm.instanceOf(Value(error), errorClass.object()));
    }
    // Called without new it makes nothing.
    const Value args[] = {Value("x")};
    // A null `this` and a plain call instead of construct: the argument is dropped and no object
    // comes back.
    EXPECT_TRUE(vm.call(errorClass, nullptr, args).isUndefined());
}

// Converting the error itself to a string yields its message, so script code can print a
// machine-made error like one of its own.
TEST(Error, TheMachinesErrorsAreMadeByTheCurrentErrorClass) {
    Vm vm(8);
    Object* error = vm.makeError("out of range");
    EXPECT_TRUE(vm.instanceOf(Value(error), vm.global()->get("Error").object()));
    EXPECT_EQ(vm.toString(Value(error)), "out of range");
}

// The objects a stand-in Error class was asked to make.
std::vector<Object*> madeErrors;

// Keeps the object it is called on and sets nothing, so any name or message found on it afterwards
// was put there by AsSetupError.
Value recordError(Vm&, Object* self, std::span<const Value>) {
    madeErrors.push_back(self);
    return self;
}

TEST(Error, AsSetupErrorNamesAnErrorPerNameThroughTheCurrentClass) {
    Vm vm(8);
    const Value original = vm.global()->get("Error");
    // The class is swapped after the machine is built, so the test passes only if AsSetupError
    // looks up the global Error at the time of the call.
    vm.global()->set("Error", Value(vm.newNative(recordError, recordError)));
    madeErrors.clear();
    // One string holds both names: it is split at the comma, and each part becomes the name as
    // well as the message of its own error.
    const Value names[] = {Value("Foo,Bar")};
    EXPECT_TRUE(vm.callMethod(vm.global(), "AsSetupError", names).isUndefined());
    // Fatal on a mismatch, because the loop indexes both entries.
    ASSERT_EQ(madeErrors.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const char* expected = i == 0 ? "Foo" : "Bar";
        EXPECT_EQ(vm.toString(madeErrors[i]->get("name")), expected);
        EXPECT_EQ(vm.toString(madeErrors[i]->get("message")), expected);
    }
    // Nothing named is kept anywhere, and no names make no errors.
    EXPECT_TRUE(vm.global()->get("Foo").isUndefined());
    // Without this the two errors from above would still be in the list and the emptiness check
    // would fail.
    madeErrors.clear();
    const Value nothing[] = {Value()};
    vm.callMethod(vm.global(), "AsSetupError", nothing);
    EXPECT_TRUE(madeErrors.empty());
    vm.global()->set("Error", original);
}

TEST(System, CapabilitiesDescribeAStandaloneLinuxPlayer) {
    Vm vm(8);
    Object* system = vm.global()->get("System").object();
    ASSERT_NE(system, nullptr);
    Object* capabilities = system->get("capabilities").object();
    ASSERT_NE(capabilities, nullptr);
    // Only the types are compared here, which leaves the player free to report its own screen,
    // language and version; the few values that must hold are checked below.
    const std::pair<const char*, const char*> types[] = {
        {"version", "string"},
        {"os", "string"},
        {"manufacturer", "string"},
        {"playerType", "string"},
        {"serverString", "string"},
        {"screenResolutionX", "number"},
        {"screenResolutionY", "number"},
        {"screenDPI", "number"},
        {"screenColor", "string"},
        {"pixelAspectRatio", "string"},
        {"language", "string"},
        {"hasAudio", "boolean"},
        {"hasMP3", "boolean"},
        {"isDebugger", "boolean"},
        {"hasTLS", "boolean"},
        {"localFileReadDisable", "boolean"},
        {"avHardwareDisable", "boolean"},
        {"windowlessDisable", "boolean"},
        {"hasIME", "undefined"}, // no Linux player has it
    };
    for (const auto& [name, type] : types)
        EXPECT_EQ(vm.typeOf(capabilities->get(name)), type) << name;
    const std::string version = vm.toString(capabilities->get("version"));
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(version.rfind("LNX ", 0), 0u) << version;
    EXPECT_EQ(vm.toString(capabilities->get("os")), "Linux");
    EXPECT_EQ(vm.toString(capabilities->get("playerType")), "StandAlone");
    const std::string server = vm.toString(capabilities->get("serverString"));
    EXPECT_NE(server.find("&OS=Linux"), std::string::npos) << server;
    // The same version text as above, but URL-encoded: the space after LNX becomes %20.
    EXPECT_NE(server.find("&V=LNX%20"), std::string::npos) << server;
    // System is an object, not a class.
    EXPECT_EQ(vm.typeOf(Value(system)), "object");
    EXPECT_TRUE(vm.construct(Value(system), {}).isUndefined());
}

// What counts is that an argument is present, not what it is: a number and even undefined are
// granted, and only the empty call is refused.
TEST(System, SecurityGrantsWhatIsNamed) {
    Vm vm(8);
    Object* security = vm.global()->get("System").object()->get("security").object();
    ASSERT_NE(security, nullptr);
    const std::vector<std::pair<std::vector<Value>, const char*>> cases = {
        {{Value("www.example.org")}, "true"},
        {{Value(1.0)}, "true"},
        {{Value()}, "true"},
        {{}, "false"},
    };
    for (const auto& [args, expected] : cases) {
        EXPECT_EQ(vm.toString(vm.callMethod(security, "allowDomain", args)), expected);
        EXPECT_EQ(vm.toString(vm.callMethod(security, "allowInsecureDomain", args)), expected);
    }
    // Checked for its presence only; the test does not call it.
    EXPECT_EQ(vm.typeOf(security->get("loadPolicyFile")), "function");
}

TEST(System, TheImeIsNeverOnAndProductsAreNeverInstalled) {
    Vm vm(8);
    Object* system = vm.global()->get("System").object();
    Object* ime = system->get("IME").object();
    ASSERT_NE(ime, nullptr);
    EXPECT_EQ(vm.toString(vm.callMethod(ime, "getEnabled", {})), "false");
    // Asking for the IME to be turned on is answered with false, and the next getEnabled confirms
    // that nothing changed.
    EXPECT_EQ(vm.toString(vm.callMethod(ime, "setEnabled", std::vector<Value>{Value(true)})),
              "false");
    EXPECT_EQ(vm.toString(vm.callMethod(ime, "getEnabled", {})), "false");
    EXPECT_EQ(vm.toString(ime->get("KOREAN")), "KOREAN");
    EXPECT_EQ(vm.typeOf(ime->get("addListener")), "function");
    // The constants and methods can be read by name, as KOREAN was above, yet stay out of a
    // script's for..in loop.
    EXPECT_TRUE(ime->enumerableKeys().empty());

    const Value args[] = {Value("whatisthis")};
    Object* product = vm.construct(system->get("Product"), args).object();
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(vm.toString(product->get("name")), "whatisthis");
    // The assignment is ignored without an error: the name given to the constructor stays readable
    // but cannot be replaced.
    product->set("name", Value("other"));
    EXPECT_EQ(vm.toString(product->get("name")), "whatisthis");
    EXPECT_EQ(vm.toString(vm.callMethod(product, "isInstalled", {})), "false");
    // launch and download must sit on the prototype, not on the product itself; they are looked up
    // but not run.
    EXPECT_TRUE(product->proto()->hasOwn("launch"));
    EXPECT_TRUE(product->proto()->hasOwn("download"));
}

TEST(System, ExactSettingsDependOnTheVersionAndUseCodepageIsKept) {
    for (const auto& [version, exact] :
         {std::pair{5, "undefined"}, std::pair{6, "false"}, std::pair{7, "true"}}) {
        // A fresh machine for each version, so that the useCodepage value set at the end of one
        // round does not leak into the next, which expects false again.
        Vm vm(version);
        Object* system = vm.global()->get("System").object();
        const Value setting = system->get("exactSettings");
        // Undefined is spelled out by hand because Flash turns it into an empty string before SWF
        // 7, which would hide the difference in the version 5 row.
        EXPECT_EQ(setting.isUndefined() ? "undefined" : vm.toString(setting), exact)
            << "SWF " << version;
        EXPECT_EQ(vm.toString(system->get("useCodepage")), "false");
        system->set("useCodepage", Value(true));
        EXPECT_EQ(vm.toString(system->get("useCodepage")), "true");
    }
}

} // namespace
