/*
 * Rebinds each text field that names a variable, and asks for a redraw only when that altered the
 * field.
 */
#include "swf/player/BoundFields.h"

#include "swf/player/ActionRunner.h"
#include "swf/player/TextFieldWalk.h"

namespace swf {

namespace {

void refresh(Clip& clip, TextField& field, RunContext& ctx, ActionRunner& runner) {
    if (field.settings().variable.empty())
        return;
    // The version is compared across the bind, so a field that comes out unaltered leaves
    // ctx.changed as it was.
    const std::uint64_t before = field.version();
    runner.bindTextField(clip, field, ctx);
    if (field.version() != before)
        ctx.changed = true;
}

} // namespace

void refreshBoundFields(Clip& root, RunContext& ctx) {
    if (ctx.runner)
        forEachTextField(root, [&ctx](Clip& parent, const std::shared_ptr<TextField>& field) {
            refresh(parent, *field, ctx, *ctx.runner);
        });
}

} // namespace swf
