#include "swf/player/BoundFields.h"

#include "swf/player/ActionRunner.h"
#include "swf/player/ButtonInstance.h"
#include "swf/player/Clip.h"
#include "swf/player/TextField.h"

namespace swf {

namespace {

void refresh(Clip& clip, TextField& field, RunContext& ctx, ActionRunner& runner) {
    if (field.settings().variable.empty())
        return;
    const std::uint64_t before = field.version();
    runner.bindTextField(clip, field, ctx);
    if (field.version() != before)
        ctx.changed = true;
}

void refreshList(Clip& clip, RunContext& ctx, ActionRunner& runner) {
    for (const auto& [depth, object] : clip.displayList()) {
        if (object.clip) {
            refreshList(*object.clip, ctx, runner);
            continue;
        }
        if (object.field)
            refresh(clip, *object.field, ctx, runner);
        // A button's fields belong to the clip the button is placed in.
        if (object.button)
            for (const auto& [record, field] : object.button->stateFields)
                refresh(clip, *field, ctx, runner);
    }
}

} // namespace

void refreshBoundFields(Clip& root, RunContext& ctx) {
    if (ctx.runner)
        refreshList(root, ctx, *ctx.runner);
}

} // namespace swf
