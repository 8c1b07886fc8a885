// MovieClip methods that show bitmaps scripts hold: attachBitmap puts one
// on the display list, beginBitmapFill paints the pen's fills with one.

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/BitmapDataObject.h"
#include "swf/avm1/globals/MovieClipMethods.h"
#include "swf/player/Clip.h"
#include "swf/player/Drawing.h"
#include "swf/player/RunContext.h"

#include <cmath>

namespace swf::avm1 {

namespace {

// Script depth 0 is the list's 16384: the timeline keeps to the depths below.
constexpr std::uint32_t kDepthOffset = 16384;

// attachBitmap(bitmap, depth, pixelSnapping, smoothing).
Value attachBitmap(Vm& vm, Object* self, std::span<const Value> args) {
    Clip* clip = thisClip(self);
    RunContext* ctx = vm.runContext();
    auto bitmap = liveBitmapOf(arg(args, 0));
    if (!clip || !ctx || !bitmap || args.size() < 2)
        return {};
    const auto depth =
        static_cast<Depth>(static_cast<std::uint32_t>(vm.toInt32(args[1])) + kDepthOffset);
    clip->attachBitmap(std::move(bitmap), depth, vm.toBoolean(arg(args, 3)), *ctx);
    return {};
}

double matrixEntry(Vm& vm, Object& matrix, std::string_view name) {
    const double value = vm.toNumber(matrix.get(name));
    return std::isfinite(value) ? value : 0.0;
}

// beginBitmapFill(bitmap, matrix, repeat = true, smoothing = false): the
// matrix places the bitmap's pixels in the clip's pixels.
Value beginBitmapFill(Vm& vm, Object* self, std::span<const Value> args) {
    Clip* clip = thisClip(self);
    if (!clip)
        return {};
    Drawing& drawing = clip->drawingForScript();
    const auto bitmap = liveBitmapOf(arg(args, 0));
    if (!bitmap) {
        drawing.endFill();
        return {};
    }
    Matrix placement = Matrix::identity();
    if (Object* matrix = arg(args, 1).object())
        placement = Matrix{matrixEntry(vm, *matrix, "a"),  matrixEntry(vm, *matrix, "b"),
                           matrixEntry(vm, *matrix, "c"),  matrixEntry(vm, *matrix, "d"),
                           matrixEntry(vm, *matrix, "tx"), matrixEntry(vm, *matrix, "ty")};
    FillStyle fill;
    fill.kind = FillKind::Bitmap;
    fill.liveBitmap = ScriptBitmap::sharedImage(bitmap);
    fill.bitmapMatrix = Matrix::scale(kTwipsPerPixel, kTwipsPerPixel) * placement;
    fill.bitmapRepeat = arg(args, 2).isUndefined() || vm.toBoolean(args[2]);
    fill.bitmapSmoothed = vm.toBoolean(arg(args, 3));
    drawing.beginFill(fill);
    return {};
}

} // namespace

void installMovieClipBitmapMethods(Vm& vm, Object* prototype) {
    vm.defineMethod(prototype, "attachBitmap", attachBitmap);
    vm.defineMethod(prototype, "beginBitmapFill", beginBitmapFill);
}

} // namespace swf::avm1
