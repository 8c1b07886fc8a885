// Mouse: showing and hiding the pointer, and listeners that hear its
// events once the host sends them. show and hide answer 1 when the pointer
// was hidden before and 0 when it was shown.

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/AsBroadcaster.h"
#include "swf/avm1/globals/Globals.h"

namespace swf::avm1 {

namespace {

constexpr std::uint32_t kFixed = flag::kDontEnum | flag::kDontDelete | flag::kReadOnly;
// The Mouse object keeps whether the pointer is hidden; the host asks it.
class PointerObject final : public Object {
  public:
    using Object::Object;
    bool hidden = false;
};

Value setPointerHidden(Vm&, Object* self, bool hidden) {
    auto* pointer = dynamic_cast<PointerObject*>(self);
    if (!pointer)
        return 0;
    const bool wasHidden = pointer->hidden;
    pointer->hidden = hidden;
    return wasHidden ? 1 : 0;
}

Value show(Vm& vm, Object* self, std::span<const Value>) {
    return setPointerHidden(vm, self, false);
}

Value hide(Vm& vm, Object* self, std::span<const Value>) {
    return setPointerHidden(vm, self, true);
}

} // namespace

void installMouseObject(Vm& vm) {
    Object* mouse = vm.heap().make<PointerObject>(vm, vm.protos().object);
    vm.global()->define("Mouse", Value(mouse), flag::kDontEnum);
    makeBroadcaster(vm, mouse);
    mouse->define("show", Value(vm.newNative(show)), kFixed);
    mouse->define("hide", Value(vm.newNative(hide)), kFixed);
}

} // namespace swf::avm1
