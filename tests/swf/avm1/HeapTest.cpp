// The collector frees what scripts can no longer reach and keeps the rest.

#include "swf/avm1/Vm.h"

#include <gtest/gtest.h>

using namespace swf::avm1;

namespace {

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
