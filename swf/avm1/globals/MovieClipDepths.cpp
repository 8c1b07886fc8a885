// MovieClip methods that place, copy, remove and reorder clips.

#include "swf/avm1/ButtonObject.h"
#include "swf/avm1/ClipEventRunner.h"
#include "swf/avm1/ClipTargets.h"
#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/TextFieldObject.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/MovieClipMethods.h"
#include "swf/player/Clip.h"
#include "swf/player/ExportedCharacters.h"

#include <cstdint>

namespace swf::avm1 {

namespace {

// Script depth 0 is the list's 16384: the timeline keeps to the depths below.
constexpr std::int32_t kDepthOffset = 16384;
// The deepest a script may attach, duplicate or swap to.
constexpr std::int32_t kMaxScriptDepth = 2'130'706'428;

// A script depth as the list keeps it, wrapping as 32-bit integers do.
std::int32_t listDepth(Vm& vm, const Value& depth) {
    const auto raw = static_cast<std::uint32_t>(vm.toInt32(depth));
    return static_cast<std::int32_t>(raw + static_cast<std::uint32_t>(kDepthOffset));
}

bool placeable(std::int32_t depth) {
    return depth >= 0 && depth <= kMaxScriptDepth;
}

// Copies an init object's properties onto a new clip, through its setters,
// so _x and the like move it. This happens before the clip's first frame
// places anything: a _width set here finds nothing to measure.
void initialize(Vm& vm, Clip& clip, const Value& init) {
    Object* source = init.object();
    if (!source)
        return;
    Object* target = vm.clipObject(clip);
    for (const std::string& key : source->enumerableKeys())
        target->set(key, source->get(key));
}

Value attachMovie(Vm& vm, Object* self, std::span<const Value> args) {
    Clip* clip = thisClip(self);
    RunContext* ctx = vm.runContext();
    if (!clip || !ctx || args.size() < 3)
        return {};
    const std::string exportName = vm.toString(args[0]);
    std::string name = vm.toString(args[1]);
    const std::int32_t depth = listDepth(vm, args[2]);
    if (!placeable(depth))
        return {};
    const int rootFrame = vm.root() ? vm.root()->currentFrame() : 0;
    const auto exported = findExport(*ctx, clip->dictionary(), exportName, rootFrame);
    if (!exported)
        return {};
    const Value init = arg(args, 3);
    Clip* attached = clip->placeByScript(exported->character, exported->id, exported->dictionary,
                                         std::move(name), depth, *ctx,
                                         [&](Clip& fresh) { initialize(vm, fresh, init); });
    if (!attached)
        return {};
    // Its class (if one was registered for the symbol) takes it over before
    // the method returns, once its first frame has placed its children; only
    // then does a load event await it.
    runClipEvent(vm, {}, *attached, ClipEvent::Construct);
    if (registeredClassOf(vm, *attached))
        attached->queueEvent(ClipEvent::Load, *ctx);
    return vm.clipObject(*attached);
}

Value duplicateMovieClip(Vm& vm, Object* self, std::span<const Value> args) {
    Clip* clip = thisClip(self);
    RunContext* ctx = vm.runContext();
    if (!clip || !ctx || args.empty())
        return {};
    std::string name = vm.toString(args[0]);
    const std::int32_t depth = args.size() > 1 ? listDepth(vm, args[1]) : kDepthOffset;
    // Any value serves as the init object; primitives are wrapped.
    const Value init = args.size() > 2 ? Value(vm.toObject(args[2])) : Value();
    if (!placeable(depth))
        return {};
    Clip* copy = clip->duplicateByScript(std::move(name), depth, *ctx,
                                         [&](Clip& fresh) { initialize(vm, fresh, init); });
    // Before version 6 the method gives nothing back.
    return !copy || vm.swfVersion() < 6 ? Value() : Value(vm.clipObject(*copy));
}

Value createEmptyMovieClip(Vm& vm, Object* self, std::span<const Value> args) {
    Clip* clip = thisClip(self);
    RunContext* ctx = vm.runContext();
    if (!clip || !ctx || args.size() < 2)
        return {};
    std::string name = vm.toString(args[0]);
    const std::int32_t depth = listDepth(vm, args[1]);
    Clip* created =
        clip->placeByScript(nullptr, 0, clip->dictionary(), std::move(name), depth, *ctx);
    if (!created)
        return {};
    // An empty clip has no class; its onConstruct runs before the method returns.
    Object* object = vm.clipObject(*created);
    const Value onConstruct = object->get("onConstruct");
    if (onConstruct.object() && onConstruct.object()->kind() == ObjectKind::Function)
        vm.call(onConstruct, object, {});
    return object;
}

Value removeMovieClip(Vm& vm, Object* self, std::span<const Value>) {
    if (self && (removeTextFieldByScript(vm, self) || removeButtonByScript(vm, self)))
        return {};
    if (Clip* clip = thisClip(self); clip && vm.runContext())
        clip->removeByScript(*vm.runContext());
    return {};
}

Value swapDepths(Vm& vm, Object* self, std::span<const Value> args) {
    Clip* clip = thisClip(self);
    RunContext* ctx = vm.runContext();
    if (!clip || !ctx || !clip->parent() || clip->removed())
        return {};
    const Value target = arg(args, 0);
    std::int32_t depth = 0;
    if (target.isNumber()) {
        depth = listDepth(vm, target);
    } else {
        const Clip* other = targetClip(vm, *clip, target);
        // Only a sibling's place can be taken.
        if (!other || other->parent() != clip->parent() || other->removed())
            return {};
        depth = other->depth();
    }
    if (placeable(depth))
        clip->swapDepthByScript(depth, *ctx);
    return {};
}

// A removed clip still waiting for its unload handlers reports a depth the
// living never have: -32769 less its own.
Value getDepth(Vm&, Object* self, std::span<const Value>) {
    const Clip* clip = thisClip(self);
    if (!clip)
        return {};
    const double depth = static_cast<double>(clip->depth()) - kDepthOffset;
    return clip->removed() ? -32769.0 - depth : depth;
}

Value getNextHighestDepth(Vm&, Object* self, std::span<const Value>) {
    const Clip* clip = thisClip(self);
    if (!clip)
        return {};
    const std::int32_t highest = clip->highestDepth().value_or(0);
    return static_cast<double>(std::max(highest - (kDepthOffset - 1), 0));
}

Value getInstanceAtDepth(Vm& vm, Object* self, std::span<const Value> args) {
    Clip* clip = thisClip(self);
    if (!clip || args.empty())
        return {};
    const DisplayObject* object = clip->objectAt(listDepth(vm, args[0]));
    if (!object)
        return {};
    // Shapes and text have no object of their own: the clip answers for them.
    return object->clip ? vm.clipObject(*object->clip) : vm.clipObject(*clip);
}

} // namespace

void installMovieClipDepthMethods(Vm& vm, Object* prototype) {
    vm.defineMethod(prototype, "attachMovie", attachMovie);
    vm.defineMethod(prototype, "duplicateMovieClip", duplicateMovieClip);
    vm.defineMethod(prototype, "removeMovieClip", removeMovieClip);
    vm.defineMethod(prototype, "swapDepths", swapDepths);
    if (vm.swfVersion() >= 6) {
        vm.defineMethod(prototype, "getDepth", getDepth);
        vm.defineMethod(prototype, "createEmptyMovieClip", createEmptyMovieClip);
    }
    if (vm.swfVersion() >= 7) {
        vm.defineMethod(prototype, "getNextHighestDepth", getNextHighestDepth);
        vm.defineMethod(prototype, "getInstanceAtDepth", getInstanceAtDepth);
    }
}

} // namespace swf::avm1
