#include "swf/player/BoundFields.h"

#include "swf/player/ActionRunner.h"
#include "swf/player/Clip.h"
#include "swf/player/TextField.h"

namespace swf {

namespace {

void refreshList(Clip& clip, RunContext& ctx, ActionRunner& runner) {
    for (const auto& [depth, object] : clip.displayList()) {
        if (object.clip) {
            refreshList(*object.clip, ctx, runner);
            continue;
        }
        if (object.field && !object.field->settings().variable.empty()) {
            const std::uint64_t before = object.field->version();
            runner.bindTextField(clip, *object.field, ctx);
            if (object.field->version() != before)
                ctx.changed = true;
        }
    }
}

} // namespace

void refreshBoundFields(Clip& root, RunContext& ctx) {
    if (ctx.runner)
        refreshList(root, ctx, *ctx.runner);
}

} // namespace swf
