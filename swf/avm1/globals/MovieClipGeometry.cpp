// MovieClip methods about where clips are: bounds, coordinate changes and
// hit tests.

#include "swf/avm1/ClipTargets.h"
#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/MovieClipMethods.h"
#include "swf/player/Clip.h"
#include "swf/player/ClipGeometry.h"

#include <cmath>

namespace swf::avm1 {

namespace {

// What version 8 movies get for the bounds of nothing seen from elsewhere.
constexpr Twips kNothingSeenFromElsewhere = 0x8000000;

Twips truncatedTwips(double pixels) {
    return static_cast<Twips>(
        std::trunc(std::clamp(pixels * kTwipsPerPixel, double(INT32_MIN), double(INT32_MAX))));
}

Value boundsObject(Vm& vm, const Rect& box) {
    Object* out = vm.newObject();
    out->set("xMin", double(box.xMin) / kTwipsPerPixel);
    out->set("xMax", double(box.xMax) / kTwipsPerPixel);
    out->set("yMin", double(box.yMin) / kTwipsPerPixel);
    out->set("yMax", double(box.yMax) / kTwipsPerPixel);
    return out;
}

Value bounds(Vm& vm, Object* self, std::span<const Value> args, BoundsKind kind) {
    Clip* clip = thisClip(self);
    RunContext* ctx = vm.runContext();
    if (!clip || !ctx)
        return {};
    Clip* space = args.empty() ? clip : targetClip(vm, *clip, args[0]);
    if (!space)
        return {};
    const Rect own = boundsOf(*clip, TwipsMatrix{}, ctx->movie, kind);
    if (space == clip)
        return boundsObject(vm, own);
    // The box is boxed again in the other space, as the player does, rather
    // than the content measured there.
    const TwipsMatrix fromStage = clipToStage(*space).inverse().value_or(TwipsMatrix{});
    const Rect seen = transformBounds(fromStage * clipToStage(*clip), own);
    if (!hasBounds(own) && !hasBounds(seen) && vm.swfVersion() >= 8) {
        const Twips far = kNothingSeenFromElsewhere;
        return boundsObject(vm, Rect{far, far, far, far});
    }
    return boundsObject(vm, seen);
}

Value getBounds(Vm& vm, Object* self, std::span<const Value> args) {
    return bounds(vm, self, args, BoundsKind::WithStrokes);
}

Value getRect(Vm& vm, Object* self, std::span<const Value> args) {
    return bounds(vm, self, args, BoundsKind::EdgesOnly);
}

// The point's own x and y must be numbers: no conversion, no prototype, no
// getter. Returns false (and changes nothing) otherwise.
bool readPoint(Object* point, double& x, double& y) {
    const Property* px = point ? point->findOwn("x") : nullptr;
    const Property* py = point ? point->findOwn("y") : nullptr;
    if (!px || !py || px->isAccessor() || py->isAccessor() || !px->value.isNumber() ||
        !py->value.isNumber())
        return false;
    x = px->value.number();
    y = py->value.number();
    return true;
}

void movePoint(const Value& pointValue, const TwipsMatrix& m) {
    Object* point = pointValue.object();
    double x = 0, y = 0;
    if (!readPoint(point, x, y))
        return;
    const Point moved = m.apply({truncatedTwips(x), truncatedTwips(y)});
    point->set("x", double(moved.x) / kTwipsPerPixel);
    point->set("y", double(moved.y) / kTwipsPerPixel);
}

Value localToGlobal(Vm&, Object* self, std::span<const Value> args) {
    if (const Clip* clip = thisClip(self))
        movePoint(arg(args, 0), clipToStage(*clip));
    return {};
}

// A clip squashed flat leaves the point as it is.
Value globalToLocal(Vm&, Object* self, std::span<const Value> args) {
    if (const Clip* clip = thisClip(self))
        movePoint(arg(args, 0), clipToStage(*clip).inverse().value_or(TwipsMatrix{}));
    return {};
}

Rect boundsOnStage(const Clip& clip, const Movie& movie) {
    return boundsOf(clip, clipToStage(clip), movie, BoundsKind::WithStrokes);
}

bool contains(const Rect& box, Point p) {
    return hasBounds(box) && p.x >= box.xMin && p.x <= box.xMax && p.y >= box.yMin &&
           p.y <= box.yMax;
}

bool overlap(const Rect& a, const Rect& b) {
    return hasBounds(a) && hasBounds(b) && a.xMin <= b.xMax && a.xMax >= b.xMin &&
           a.yMin <= b.yMax && a.yMax >= b.yMin;
}

// hitTest(x, y[, shapeFlag]) with the point in the root's coordinates, or
// hitTest(target) for two clips' boxes on the stage.
Value hitTest(Vm& vm, Object* self, std::span<const Value> args) {
    Clip* clip = thisClip(self);
    RunContext* ctx = vm.runContext();
    if (!clip || !ctx)
        return false;
    if (args.size() > 1) {
        const double x = vm.toNumber(args[0]);
        const double y = vm.toNumber(args[1]);
        const bool shape = args.size() > 2 && vm.toBoolean(args[2]);
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
        // The point is in the root's coordinates, which a script may have moved.
        const TwipsMatrix fromRoot = vm.root() ? clipToStage(*vm.root()) : TwipsMatrix{};
        const Point onStage = fromRoot.apply({truncatedTwips(x), truncatedTwips(y)});
        if (shape)
            return touchesShape(*clip, onStage, ctx->movie);
        return contains(boundsOnStage(*clip, ctx->movie), onStage);
    }
    if (args.size() == 1) {
        const Clip* other = targetClip(vm, *clip, args[0]);
        return other &&
               overlap(boundsOnStage(*clip, ctx->movie), boundsOnStage(*other, ctx->movie));
    }
    return false;
}

} // namespace

void installMovieClipGeometryMethods(Vm& vm, Object* prototype) {
    vm.defineMethod(prototype, "getBounds", getBounds);
    vm.defineMethod(prototype, "localToGlobal", localToGlobal);
    vm.defineMethod(prototype, "globalToLocal", globalToLocal);
    vm.defineMethod(prototype, "hitTest", hitTest);
    if (vm.swfVersion() >= 8)
        vm.defineMethod(prototype, "getRect", getRect);
}

} // namespace swf::avm1
