/*
 * Runs what a clip does on an event: the matching onClipEvent blocks first, then, from version 6,
 * the method its object has for the event. For the construct event the class registered for the
 * clip's symbol is looked up as well; the object gets its prototype before any handler runs, and
 * the constructor is called last.
 */
#include "swf/avm1/ClipEventRunner.h"

#include "swf/avm1/Vm.h"
#include "swf/player/Clip.h"
#include "swf/player/RunContext.h"

namespace swf::avm1 {

namespace {

void runHandlerBlocks(Vm& vm, const std::shared_ptr<const void>& owner, Clip& clip,
                      ClipEvent event) {
    // The blocks live in the movie; a script may give the clip others meanwhile.
    const std::span<const ClipAction> actions = clip.clipActions();
    // One block may serve several events, as its mask holds a bit for each; matching blocks run in
    // their stored order.
    for (const ClipAction& action : actions)
        if ((action.events & clipEventBit(event)) != 0)
            vm.runScript(action.actions, clip, owner);
}

void callMethod(Vm& vm, Object* object, ClipEvent event) {
    const std::string_view name = clipEventMethod(event);
    if (name.empty())
        return;
    // The lookup happens after the blocks have run, so a method they have just assigned is found.
    // A value that is no function is passed over.
    const Value method = object->get(name);
    if (method.object() && method.object()->kind() == ObjectKind::Function)
        vm.callSafely(method, object, {});
}

// The object becomes an instance of `constructor` as `new` would make one,
// before the constructor itself runs.
void adoptClass(Vm& vm, Object* object, Object* constructor) {
    object->setProto(constructor->get("prototype").object());
    object->define("__constructor__", Value(constructor), flag::kDontEnum);
    // Construct events stop early below version 6, so this applies to version 6 alone.
    if (vm.swfVersion() < 7)
        object->define("constructor", Value(constructor), flag::kDontEnum);
}

} // namespace

Object* registeredClassOf(Vm& vm, const Clip& clip) {
    const RunContext* ctx = vm.runContext();
    if (!ctx || clip.characterId() == 0 || vm.registeredClasses().empty())
        return nullptr;
    // Character ids count within one movie, so a clip with a dictionary of its own is looked up
    // there and not in the main movie.
    const Movie& movie = clip.dictionary() ? *clip.dictionary() : ctx->movie;
    for (const auto& [exportName, id] : movie.exports) {
        // A symbol may be exported under several names; the search goes on until one of them has a
        // registered class.
        if (id != clip.characterId())
            continue;
        for (const auto& [name, constructor] : vm.registeredClasses())
            if (vm.namesEqual(name, exportName))
                return constructor;
    }
    return nullptr;
}

void runClipEvent(Vm& vm, const std::shared_ptr<const void>& owner, Clip& clip, ClipEvent event) {
    const bool methods = vm.swfVersion() >= 6;
    if (event == ClipEvent::Construct && !methods)
        return;
    Object* object = vm.clipObject(clip);
    Object* constructor = event == ClipEvent::Construct ? registeredClassOf(vm, clip) : nullptr;
    // Done ahead of the handlers so that they already see the class's methods through the
    // prototype.
    if (constructor)
        adoptClass(vm, object, constructor);
    runHandlerBlocks(vm, owner, clip, event);
    if (methods)
        callMethod(vm, object, event);
    if (constructor)
        vm.callSafely(Value(constructor), object, {});
}

bool clipHasMethod(Vm& vm, Clip& clip, std::string_view method) {
    return vm.clipObject(clip)->has(method);
}

} // namespace swf::avm1
