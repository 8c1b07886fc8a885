// startDrag and stopDrag: one clip at a time follows the pointer, its
// origin kept within the limits given (the parent's pixels).

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/MovieClipMethods.h"
#include "swf/player/Clip.h"
#include "swf/player/RunContext.h"

#include <algorithm>
#include <cmath>

namespace swf::avm1 {

namespace {

// left, top, right, bottom from four arguments; nothing when one is not a number.
std::optional<Rect> limitsOf(Vm& vm, std::span<const Value> args) {
    if (args.size() < 5)
        return std::nullopt;
    double edges[4];
    for (std::size_t i = 0; i < 4; ++i) {
        edges[i] = vm.toNumber(args[i + 1]);
        if (!std::isfinite(edges[i]))
            return std::nullopt;
        edges[i] = std::clamp(edges[i] * kTwipsPerPixel, -1e9, 1e9);
    }
    return Rect{static_cast<Twips>(std::min(edges[0], edges[2])),
                static_cast<Twips>(std::max(edges[0], edges[2])),
                static_cast<Twips>(std::min(edges[1], edges[3])),
                static_cast<Twips>(std::max(edges[1], edges[3]))};
}

void follow(Vm& vm, RunContext& ctx) {
    if (vm.root() && followDrag(ctx, *vm.root()))
        ctx.changed = true;
}

// startDrag(lockCenter, left, top, right, bottom).
Value startDrag(Vm& vm, Object* self, std::span<const Value> args) {
    Clip* clip = thisClip(self);
    RunContext* ctx = vm.runContext();
    if (!clip || !ctx || !clip->entry())
        return {};
    ctx->drag = startDragging(clip->shared_from_this(), vm.toBoolean(arg(args, 0)),
                              limitsOf(vm, args), ctx->settings.mouse);
    follow(vm, *ctx);
    return {};
}

// stopDrag(): whichever clip is dragged stays where it is.
Value stopDrag(Vm& vm, Object*, std::span<const Value>) {
    if (RunContext* ctx = vm.runContext()) {
        follow(vm, *ctx);
        ctx->drag.reset();
    }
    return {};
}

} // namespace

void installMovieClipDragMethods(Vm& vm, Object* prototype) {
    vm.defineMethod(prototype, "startDrag", startDrag);
    vm.defineMethod(prototype, "stopDrag", stopDrag);
}

} // namespace swf::avm1
