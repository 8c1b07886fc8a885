// BitmapData.draw (a clip or another bitmap drawn into the bitmap),
// applyFilter and generateFilterRect.

#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/ArrayLike.h"
#include "swf/avm1/globals/BitmapDataObject.h"
#include "swf/player/BitmapBox.h"
#include "swf/player/BitmapRegion.h"
#include "swf/player/RunContext.h"
#include "swf/player/StageRenderer.h"
#include "swf/render/filters/ColorMatrixFilter.h"

#include <cmath>

namespace swf::avm1 {

namespace {

// Draws clips and bitmaps into a script bitmap and runs colour matrix filters over its pixels.
// draw renders into a Surface filled with a copy of the current pixels, puts back what lies
// outside the clip rectangle, and only then moves the result into the bitmap. applyFilter goes
// pixel by pixel from a snapshot of the source, and generateFilterRect returns the rectangle it
// was given. The helpers ahead of them read script objects by field name; for a matrix, an absent
// field takes its identity value but one that is not finite becomes 0.
double finiteNumber(Vm& vm, Object& object, std::string_view name, double otherwise) {
    if (!object.has(name))
        return otherwise;
    const double value = vm.toNumber(object.get(name));
    return std::isfinite(value) ? value : 0.0;
}

// A flash.geom.Matrix in pixels, as one from twips to the bitmap's pixels.
Matrix twipsToBitmap(Vm& vm, const Value& value) {
    // Stays the identity when the argument is no object, so drawing without a matrix keeps the
    // source at its own size and place.
    Matrix m = Matrix::identity();
    if (Object* object = value.object()) {
        m.a = finiteNumber(vm, *object, "a", 1.0);
        m.b = finiteNumber(vm, *object, "b", 0.0);
        m.c = finiteNumber(vm, *object, "c", 0.0);
        m.d = finiteNumber(vm, *object, "d", 1.0);
        m.tx = finiteNumber(vm, *object, "tx", 0.0);
        m.ty = finiteNumber(vm, *object, "ty", 0.0);
    }
    // The scale applies to the source point first, so tx and ty remain whole pixels: with tx 5, a
    // point at 200 twips is 10 pixels and lands at 15.
    return m * Matrix::scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
}

Quality drawingQuality(const RunContext& ctx) {
    switch (ctx.settings.quality) {
    case ScriptQuality::Low:
        return Quality::Low;
    case ScriptQuality::Medium:
        return Quality::Medium;
    default:
        return Quality::High;
    }
}

// Puts back the pixels outside `keep` from `before`.
void restoreOutside(Surface& drawn, const Bitmap& before, const std::optional<PixelRect>& keep) {
    // An empty `keep` puts back every pixel. The far edges are exclusive: x 2 with width 3 keeps
    // columns 2, 3 and 4.
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            const bool inside = keep && x >= keep->x && y >= keep->y && x < keep->x + keep->width &&
                                y < keep->y + keep->height;
            if (!inside)
                drawn.row(y)[x] = before.at(x, y);
        }
    }
}

// draw(source, matrix, colorTransform, blendMode, clipRect, smoothing):
// a clip (without its own transform) or a bitmap, over this bitmap.
Value draw(Vm& vm, Object* self, std::span<const Value> args) {
    const auto bitmap = liveBitmapOf(Value(self));
    if (!bitmap)
        return kUnusable;
    RunContext* ctx = vm.runContext();
    const Value source = arg(args, 0);
    const auto sourceBitmap = liveBitmapOf(source);
    // clipOf is asked only when the source is not a live bitmap; a source that is neither ends the
    // call before anything is drawn.
    const Clip* clip = sourceBitmap ? nullptr : clipOf(source);
    if (!ctx || (!sourceBitmap && !clip))
        return kUnusable;
    const Matrix toBitmap = twipsToBitmap(vm, arg(args, 1));
    Object* transform = arg(args, 2).object();
    const ColorTransform color = transform ? colorTransformArg(vm, *transform) : ColorTransform{};
    // Kept apart from `keep`, which is empty in two cases: with no clip rectangle the whole
    // drawing stays, but with one that covers none of the bitmap nothing of it may stay.
    const bool hasClipRect = arg(args, 4).isObject();
    const auto given = pixelRectArg(vm, arg(args, 4));
    const auto keep = given ? clipRect(*given, bitmap->width(), bitmap->height()) : std::nullopt;

    Bitmap& pixels = bitmap->imageForWriting();
    Surface surface(pixels.width, pixels.height);
    // Starting from the present pixels lets the source go over them, while `pixels` keeps the old
    // picture for restoreOutside.
    surface.pixels = pixels.pixels;
    StageRenderer renderer;
    if (sourceBitmap) {
        const Shape box =
            liveBitmapBox(ScriptBitmap::sharedImage(sourceBitmap), vm.toBoolean(arg(args, 5)));
        renderer.drawShapeOnto(surface, box, toBitmap, color, drawingQuality(*ctx));
    } else {
        renderer.drawClipOnto(surface, *clip, ctx->movie, toBitmap, color, drawingQuality(*ctx));
    }
    // Has to come before the final move, while `pixels` still holds the picture from before the
    // drawing.
    if (hasClipRect)
        restoreOutside(surface, pixels, keep);
    // An opaque bitmap keeps full alpha in each pixel, whatever was drawn: 0x80123456 becomes
    // 0xFF123456.
    if (!bitmap->transparent())
        for (Pixel& p : surface.pixels)
            p |= 0xFF000000u;
    pixels.pixels = std::move(surface.pixels);
    return {};
}

// The 20 factors of a colour matrix filter, or nothing for another filter.
std::optional<render::ColorMatrix> colorMatrixOf(Vm& vm, Object& filter) {
    if (filter.has("matrixX"))
        return std::nullopt; // a convolution's matrix
    Object* list = filter.get("matrix").object();
    if (!list)
        return std::nullopt;
    const ArrayLike factors(vm, *list);
    // A list of another length is refused, not padded or cut, so the loop below reads only entries
    // the list claims to have.
    if (factors.length() != 20)
        return std::nullopt;
    render::ColorMatrix matrix{};
    for (std::size_t i = 0; i < matrix.size(); ++i)
        matrix[i] = static_cast<float>(vm.toNumber(factors.get(i)));
    return matrix;
}

// applyFilter(source, sourceRect, destPoint, filter): 0 once applied,
// negative when the arguments do not describe a filter this player makes.
Value applyFilter(Vm& vm, Object* self, std::span<const Value> args) {
    const auto bitmap = liveBitmapOf(Value(self));
    if (!bitmap)
        return kUnusable;
    const auto area = sourceAreaArg(vm, args);
    Object* filter = arg(args, 3).object();
    if (!area || !filter)
        return kUnusable;
    const auto matrix = colorMatrixOf(vm, *filter);
    if (!matrix)
        return kUnusable;
    const ScriptBitmap& source = *area->source;
    const auto span = clipCopy(area->from, area->to, source.width(), source.height(),
                               bitmap->width(), bitmap->height());
    // With nothing to copy inside both bitmaps the call still counts as applied and answers 0.
    if (!span)
        return Value(0);
    // A copy, because the source may be this very bitmap and store would then change pixels that
    // later steps still have to read.
    const Bitmap snapshot = source.image();
    for (int row = 0; row < span->height; ++row) {
        for (int column = 0; column < span->width; ++column) {
            Pixel p = render::applyColorMatrix(
                *matrix, snapshot.at(span->fromX + column, span->fromY + row));
            if (!bitmap->transparent())
                p = storeColor(straightColor(p), false);
            bitmap->store(span->toX + column, span->toY + row, p);
        }
    }
    return Value(0);
}

// generateFilterRect(sourceRect, filter): the area the filter would touch;
// a colour matrix keeps to the rectangle it is given.
Value generateFilterRect(Vm& vm, Object* self, std::span<const Value> args) {
    if (!liveBitmapOf(Value(self)))
        return kUnusable;
    const auto rect = pixelRectArg(vm, arg(args, 0));
    // The filter must be an object, but its kind is not looked at. The rectangle comes back in
    // whole pixels and is not clipped to the bitmap.
    if (!rect || !arg(args, 1).isObject())
        return kUnusable;
    return newRectangleValue(vm, *rect);
}

} // namespace

void installBitmapDataDrawing(Vm& vm, Object* prototype) {
    vm.defineMethod(prototype, "draw", draw);
    vm.defineMethod(prototype, "applyFilter", applyFilter);
    vm.defineMethod(prototype, "generateFilterRect", generateFilterRect);
}

} // namespace swf::avm1
