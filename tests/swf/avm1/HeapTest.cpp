// The collector frees what scripts can no longer reach and keeps the rest.

#include "swf/avm1/Vm.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace swf::avm1;

namespace {

// Sets a small memory allowance as a running script has, lifted at the end.
struct SmallAllowance {
    static constexpr std::size_t kBytes = 64 * 1024;
    SmallAllowance() { setMemoryBudget(kBytes); }
    ~SmallAllowance() { setMemoryBudget(std::size_t(-1)); }
};

// How many times `make` ran before the allowance stopped it; `limit` when
// it never did.
std::size_t countUntilStopped(std::size_t limit, const std::function<void(std::size_t)>& make) {
    for (std::size_t i = 0; i < limit; ++i) {
        try {
            make(i);
        } catch (const ScriptAbort&) {
            return i;
        }
    }
    return limit;
}

TEST(Heap, ObjectsAndPropertiesAScriptMakesDrawOnItsMemoryAllowance) {
    Vm vm(8);
    constexpr std::size_t kLimit = 100'000;
    {
        SmallAllowance allowance;
        const std::size_t objects = countUntilStopped(kLimit, [&](std::size_t) { vm.newObject(); });
        EXPECT_LT(objects, SmallAllowance::kBytes / sizeof(Object));
    }
    Object* object = vm.newObject();
    {
        SmallAllowance allowance;
        const std::size_t properties = countUntilStopped(
            kLimit, [&](std::size_t i) { object->set("p" + std::to_string(i), Value(1.0)); });
        EXPECT_LT(properties, SmallAllowance::kBytes / sizeof(Property));
        EXPECT_GT(properties, 0u);
    }
    // Outside a script run nothing is charged.
    EXPECT_EQ(countUntilStopped(1000, [&](std::size_t) { vm.newObject(); }), 1000u);
}

TEST(Heap, UnreachableCyclesAreFreedAndReachableObjectsKept) {
    Vm vm(8);
    vm.collectGarbage();
    const std::size_t baseline = vm.heap().size();

    Object* kept = vm.newObject();
    vm.global()->set("kept", Value(kept));
    Object* child = vm.newObject();
    kept->set("child", Value(child));
    child->set("parent", Value(kept)); // a cycle that stays reachable

    Object* lostA = vm.newObject();
    Object* lostB = vm.newObject();
    lostA->set("other", Value(lostB));
    lostB->set("other", Value(lostA)); // a cycle nothing reaches

    vm.collectGarbage();
    EXPECT_EQ(vm.heap().size(), baseline + 2);
    EXPECT_EQ(vm.global()->get("kept").object(), kept);
    EXPECT_EQ(kept->get("child").object(), child);

    vm.global()->remove("kept");
    vm.collectGarbage();
    EXPECT_EQ(vm.heap().size(), baseline);
}

TEST(Heap, ValuesLeftOnTheStackAndExtraRootsSurvive) {
    Vm vm(8);
    vm.collectGarbage();
    const std::size_t baseline = vm.heap().size();
    vm.stack().push_back(Value(vm.newObject()));
    vm.extraRoots().push_back(vm.newArray({Value(vm.newObject())}));
    vm.collectGarbage();
    EXPECT_EQ(vm.heap().size(), baseline + 3);
    vm.stack().clear();
    vm.extraRoots().clear();
    vm.collectGarbage();
    EXPECT_EQ(vm.heap().size(), baseline);
}

} // namespace
