// MovieClip.setMask: another clip, given as itself or by path, or a text
// field limits where this clip draws; null or undefined lifts the mask.

#include "swf/avm1/ClipTargets.h"
#include "swf/avm1/TextFieldObject.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/MovieClipMethods.h"
#include "swf/player/Clip.h"
#include "swf/player/RunContext.h"

namespace swf::avm1 {

namespace {

// A text field on the stage as a mask; false when it has left the stage.
bool maskByField(Clip& clip, const TextFieldObject& field) {
    const std::shared_ptr<TextField> shown = field.sharedField();
    if (!shown || !field.parent() || !field.entry())
        return false;
    clip.setScriptMask(*field.parent(), shown);
    return true;
}

// True once the mask is set or lifted (null, undefined); false, and the mask
// kept, when the argument names no clip or field on the stage. Paths are
// read from the clip's parent, where its siblings are.
Value setMask(Vm& vm, Object* self, std::span<const Value> args) {
    Clip* clip = thisClip(self);
    if (!clip || args.empty())
        return {};
    if (const auto* field = dynamic_cast<const TextFieldObject*>(args[0].object())) {
        if (!maskByField(*clip, *field))
            return Value(false);
    } else {
        Clip* mask = nullptr;
        if (!args[0].isNullish()) {
            mask = targetClip(vm, clip->parent() ? *clip->parent() : *clip, args[0]);
            if (!mask)
                return Value(false);
        }
        clip->setScriptMask(mask);
    }
    if (RunContext* ctx = vm.runContext())
        ctx->changed = true;
    return Value(true);
}

} // namespace

void installMovieClipMaskMethods(Vm& vm, Object* prototype) {
    vm.defineMethod(prototype, "setMask", setMask);
}

} // namespace swf::avm1
