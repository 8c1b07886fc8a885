// flash.geom.Transform: a view of one clip's transform. Reading a property
// makes a new Matrix or ColorTransform from the clip as it is now; writing one
// changes the clip. MovieClip.transform hands out such views.

#include "swf/avm1/Heap.h"
#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/GeomPackage.h"
#include "swf/avm1/globals/TransformEdits.h"
#include "swf/player/Clip.h"
#include "swf/player/ClipGeometry.h"
#include "swf/player/ScriptTransform.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace swf::avm1 {

namespace {

// Keeps the clip's script object instead of a Clip or DisplayObject pointer, so each property
// access finds the clip again through clipBehind.
class TransformObject final : public Object {
  public:
    TransformObject(Vm& vm, Object* proto) : Object(vm, proto, ObjectKind::Other) {}
    Object* clipObject = nullptr; // the clip's script object

  protected:
    // The view must keep its clip's script object marked: while a script holds only the view, this
    // is the reference that stops a collection from leaving clipObject dangling. The field is null
    // until construct accepts a clip.
    void traceExtra(Heap& heap) override { heap.mark(clipObject); }
};

// Null when self is null or no TransformObject, when the view was never given a clip, or when
// clipOf finds none for the stored object. The accessors turn that into undefined on reading and
// into no change on writing.
Clip* clipBehind(Object* self) {
    const auto* transform = dynamic_cast<TransformObject*>(self);
    return transform && transform->clipObject ? clipOf(Value(transform->clipObject)) : nullptr;
}

// The view starts without a clip; construct fills it in afterwards.
Object* allocate(Vm& vm, Object* prototype) {
    return vm.heap().make<TransformObject>(vm, prototype);
}

// An argument that is no clip is ignored without an error. The object still exists then, but its
// properties read as undefined.
Value construct(Vm&, Object* self, std::span<const Value> args) {
    auto* transform = dynamic_cast<TransformObject*>(self);
    if (transform && clipOf(arg(args, 0)))
        transform->clipObject = arg(args, 0).object();
    return {};
}

// Takes translations in pixels, so callers divide their twips first.
Value matrixValue(Vm& vm, double a, double b, double c, double d, double tx, double ty) {
    const std::array<Value, 6> args{Value(a), Value(b), Value(c), Value(d), Value(tx), Value(ty)};
    return constructGeom(vm, "Matrix", args);
}

Value getMatrix(Vm& vm, Object* self, std::span<const Value>) {
    Clip* clip = clipBehind(self);
    const DisplayObject* entry = clip ? clip->entry() : nullptr;
    if (!entry)
        return {};
    const Matrix& m = entry->placement.matrix;
    return matrixValue(vm, m.a, m.b, m.c, m.d, m.tx / kTwipsPerPixel, m.ty / kTwipsPerPixel);
}

// Only a Matrix is taken; translations land on whole twips.
Value setMatrix(Vm& vm, Object* self, std::span<const Value> args) {
    // The clip may exist without a display entry, and then there is no placement to write to.
    Clip* clip = clipBehind(self);
    DisplayObject* entry = clip ? clip->entry() : nullptr;
    if (!entry || !isGeomInstance(vm, arg(args, 0), "Matrix"))
        return {};
    Object* from = arg(args, 0).object();
    const auto number = [&](const char* name) { return vm.toNumber(from->get(name)); };
    const auto twips = [&](const char* name) {
        const double t = number(name) * kTwipsPerPixel;
        // NaN and infinities become 0, and fractions are cut towards zero: at 20 twips to a pixel,
        // tx = 1.23 gives 24.6 and is stored as 24, while -1.23 gives -24.
        return std::isfinite(t) ? std::trunc(t) : 0.0;
    };
    // All six properties are read, in the order written, before the matrix is assigned, so the
    // placement never holds a mix of old and new values.
    entry->placement.matrix = {number("a"), number("b"), number("c"),
                               number("d"), twips("tx"), twips("ty")};
    // Called here and in setClipTransform, the two places that overwrite the matrix;
    // setColorTransform leaves the matrix alone and goes without it.
    matrixReplaced(*entry);
    changedByScript(vm, *entry);
    return {};
}

Value colorTransformValue(Vm& vm, const std::array<double, 8>& channels) {
    std::array<Value, 8> args;
    for (std::size_t i = 0; i < channels.size(); ++i)
        args[i] = Value(channels[i]);
    return constructGeom(vm, "ColorTransform", args);
}

// Multipliers are stored in 1/256 steps, so 256 becomes 1.0 and 128 becomes 0.5; offsets pass
// unscaled. The order is four multipliers, then four offsets, each red, green, blue, alpha.
// getConcatenatedColorTransform relies on a channel's offset sitting four places after its
// multiplier.
std::array<double, 8> channelsOf(const ColorTransform& t) {
    return {t.rMult / 256.0, t.gMult / 256.0, t.bMult / 256.0, t.aMult / 256.0,
            double(t.rAdd),  double(t.gAdd),  double(t.bAdd),  double(t.aAdd)};
}

Value getColorTransform(Vm& vm, Object* self, std::span<const Value>) {
    Clip* clip = clipBehind(self);
    const DisplayObject* entry = clip ? clip->entry() : nullptr;
    if (!entry)
        return {};
    return colorTransformValue(vm, channelsOf(entry->placement.colorTransform));
}

Value setColorTransform(Vm& vm, Object* self, std::span<const Value> args) {
    Clip* clip = clipBehind(self);
    DisplayObject* entry = clip ? clip->entry() : nullptr;
    if (!entry || !isGeomInstance(vm, arg(args, 0), "ColorTransform"))
        return {};
    Object* from = arg(args, 0).object();
    const auto number = [&](const char* name) { return vm.toNumber(from->get(name)); };
    ColorTransform& t = entry->placement.colorTransform;
    // The inverse of channelsOf, with loss: 0.3 gives 76.8, is stored as 76 and reads back as
    // 0.296875. Large values wrap instead of saturating: a multiplier of 200 gives 51200, which is
    // stored as -14336 and reads back as -56.
    t.rMult = wrapped16(number("redMultiplier") * 256.0);
    t.gMult = wrapped16(number("greenMultiplier") * 256.0);
    t.bMult = wrapped16(number("blueMultiplier") * 256.0);
    t.aMult = wrapped16(number("alphaMultiplier") * 256.0);
    t.rAdd = wrapped16(number("redOffset"));
    t.gAdd = wrapped16(number("greenOffset"));
    t.bAdd = wrapped16(number("blueOffset"));
    t.aAdd = wrapped16(number("alphaOffset"));
    changedByScript(vm, *entry);
    return {};
}

Value getConcatenatedMatrix(Vm& vm, Object* self, std::span<const Value>) {
    Clip* clip = clipBehind(self);
    if (!clip || !clip->entry())
        return {};
    const TwipsMatrix m = clipToStage(*clip);
    // The casts keep fractions of a pixel: 30 twips come out as 1.5.
    return matrixValue(vm, m.a, m.b, m.c, m.d, double(m.tx) / kTwipsPerPixel,
                       double(m.ty) / kTwipsPerPixel);
}

// The colour transforms from the clip up to the root, the outer applied last.
Value getConcatenatedColorTransform(Vm& vm, Object* self, std::span<const Value>) {
    Clip* clip = clipBehind(self);
    if (!clip || !clip->entry())
        return {};
    // The identity, onto which the first round folds the clip's own transform.
    std::array<double, 8> total{1, 1, 1, 1, 0, 0, 0, 0};
    for (Clip* at = clip; at; at = at->parent()) {
        const DisplayObject* entry = at->entry();
        // An ancestor without a display entry ends the walk, and what was gathered up to there is
        // the result.
        if (!entry)
            break;
        const std::array<double, 8> outer = channelsOf(entry->placement.colorTransform);
        for (std::size_t i = 0; i < 4; ++i) {
            // The outer transform scales the inner offset before adding its own. With an inner
            // multiplier of 0.5 and offset of 10 under an outer 0.5 and 20, the offset becomes 10
            // * 0.5 + 20 = 25 and the multiplier 0.25. The totals stay doubles, so nothing is
            // wrapped to 16 bits on the way.
            total[i + 4] = total[i + 4] * outer[i] + outer[i + 4];
            total[i] *= outer[i];
        }
    }
    return colorTransformValue(vm, total);
}

Value getPixelBounds(Vm& vm, Object* self, std::span<const Value>) {
    Clip* clip = clipBehind(self);
    // Measuring needs the running movie, so without a run context the property reads as undefined.
    RunContext* ctx = vm.runContext();
    if (!clip || !clip->entry() || !ctx)
        return {};
    const Rect box = boundsOf(*clip, clipToStage(*clip), ctx->movie);
    if (!hasBounds(box))
        return constructGeom(vm, "Rectangle", {});
    // The corner is rounded down and the size rounded up, the size being taken from the twips
    // extent and not from the rounded corner. An xMin of 30 and xMax of 75 give x = 1 (from 1.5)
    // and width = 3 (from 2.25).
    const std::array<Value, 4> args{Value(std::floor(double(box.xMin) / kTwipsPerPixel)),
                                    Value(std::floor(double(box.yMin) / kTwipsPerPixel)),
                                    Value(std::ceil(double(box.xMax - box.xMin) / kTwipsPerPixel)),
                                    Value(std::ceil(double(box.yMax - box.yMin) / kTwipsPerPixel))};
    return constructGeom(vm, "Rectangle", args);
}

// Setter for the computed properties: an assignment is dropped silently.
Value readOnly(Vm&, Object*, std::span<const Value>) {
    return {};
}

// MovieClip.transform: a new view each time it is read; assigning another
// clip's view copies that clip's matrix and colour transform.
Value getClipTransform(Vm& vm, Object* self, std::span<const Value>) {
    // The accessor sits on the MovieClip prototype, so self can be an object with no clip behind
    // it.
    if (!clipOf(Value(self)))
        return {};
    const std::array<Value, 1> args{Value(self)};
    return constructGeom(vm, "Transform", args);
}

Value setClipTransform(Vm& vm, Object* self, std::span<const Value> args) {
    Clip* clip = clipOf(Value(self));
    // Any value other than a Transform leaves the source null, and the assignment is ignored.
    Clip* from = dynamic_cast<TransformObject*>(arg(args, 0).object())
                     ? clipBehind(arg(args, 0).object())
                     : nullptr;
    DisplayObject* entry = clip ? clip->entry() : nullptr;
    const DisplayObject* source = from ? from->entry() : nullptr;
    // Assigning a clip its own transform stops here, so it does not mark the entry as moved by
    // script.
    if (!entry || !source || entry == source)
        return {};
    // The stored fields are copied directly, without the rounding and wrapping that going through
    // script numbers would bring.
    entry->placement.matrix = source->placement.matrix;
    entry->placement.colorTransform = source->placement.colorTransform;
    matrixReplaced(*entry);
    changedByScript(vm, *entry);
    return {};
}

} // namespace

void installTransformClass(Vm& vm, Object* package) {
    Object* prototype = defineGeomClass(vm, package, "Transform", construct, allocate);
    defineGeomAccessor(vm, prototype, "matrix", getMatrix, setMatrix);
    defineGeomAccessor(vm, prototype, "concatenatedMatrix", getConcatenatedMatrix, readOnly);
    defineGeomAccessor(vm, prototype, "colorTransform", getColorTransform, setColorTransform);
    defineGeomAccessor(vm, prototype, "concatenatedColorTransform", getConcatenatedColorTransform,
                       readOnly);
    defineGeomAccessor(vm, prototype, "pixelBounds", getPixelBounds, readOnly);
    // Unlike the other accessors this one goes on the MovieClip prototype, which must exist by
    // now. The flag hides it from enumeration.
    vm.protos().movieClip->defineAccessor("transform", vm.newNative(getClipTransform),
                                          vm.newNative(setClipTransform), flag::kDontEnum);
}

} // namespace swf::avm1
