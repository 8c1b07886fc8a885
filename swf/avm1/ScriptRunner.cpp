/*
 * Passes the player's calls on to the script machine and its helpers for clip events, buttons and
 * text fields. The methods that receive a run context store it in the machine first, so that the
 * script they start works with the current one.
 */
#include "swf/avm1/ScriptRunner.h"

#include "swf/avm1/ButtonObject.h"
#include "swf/avm1/ClipEventRunner.h"
#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/TextFieldBinding.h"
#include "swf/player/RunContext.h"

namespace swf::avm1 {

void ScriptRunner::run(std::span<const std::uint8_t> actions, Clip& clip, RunContext& ctx) {
    vm_.setRunContext(&ctx);
    vm_.runScript(actions, clip, owner_);
}

void ScriptRunner::runEvent(Clip& clip, ClipEvent event, RunContext& ctx) {
    vm_.setRunContext(&ctx);
    runClipEvent(vm_, owner_, clip, event);
}

bool ScriptRunner::hasMethod(Clip& clip, std::string_view method) {
    return clipHasMethod(vm_, clip, method);
}

void ScriptRunner::bindTextField(Clip& parent, TextField& field, RunContext& ctx) {
    vm_.setRunContext(&ctx);
    avm1::bindTextField(vm_, parent, field);
}

void ScriptRunner::runButtonEvent(Clip& parent, const std::shared_ptr<ButtonInstance>& button,
                                  ClipEvent event, RunContext& ctx) {
    vm_.setRunContext(&ctx);
    avm1::runButtonEvent(vm_, parent, button, event);
}

ActionRunner::MouseSettings ScriptRunner::mouseSettingsOf(Clip& clip) {
    Object* object = vm_.clipObject(clip);
    const Value enabled = object->get("enabled");
    // A clip whose enabled was never set reads as undefined and counts as enabled; converting it
    // directly would give false. The hit area is null unless hitArea holds a live movie clip.
    return {enabled.isUndefined() || vm_.toBoolean(enabled), clipOf(object->get("hitArea"))};
}

} // namespace swf::avm1
