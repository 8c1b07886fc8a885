#include "swf/avm1/ScriptRunner.h"

#include "swf/avm1/ClipEventRunner.h"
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

} // namespace swf::avm1
