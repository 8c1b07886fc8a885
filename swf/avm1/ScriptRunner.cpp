#include "swf/avm1/ScriptRunner.h"

#include "swf/player/RunContext.h"

namespace swf::avm1 {

void ScriptRunner::run(std::span<const std::uint8_t> actions, Clip& clip, RunContext& ctx) {
    vm_.setRunContext(&ctx);
    vm_.runScript(actions, clip, owner_);
}

} // namespace swf::avm1
