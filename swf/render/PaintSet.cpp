/*
 * Turns fill styles into paints and keeps them in a table indexed by fill id. addFill() picks the
 * kind of paint, and add() appends it, so ids follow the order of the calls. The table holds plain
 * pointers, while owned_ keeps the paints alive until clear().
 */
#include "swf/render/PaintSet.h"

#include "swf/render/BitmapPaint.h"
#include "swf/render/GradientPaint.h"
#include "swf/render/GradientRamp.h"
#include "swf/render/PixelMath.h"

namespace swf::render {

namespace {

GradientGeometry geometryOf(FillKind kind) {
    switch (kind) {
    case FillKind::RadialGradient:
        return GradientGeometry::Radial;
    case FillKind::FocalGradient:
        return GradientGeometry::Focal;
    default:
        return GradientGeometry::Linear;
    }
}

std::unique_ptr<Paint> gradientPaint(const FillStyle& fill, const Matrix& toDevice,
                                     const ColorTransform& color, RampCache& ramps) {
    const Gradient& gradient = fill.gradient;
    // GradientPaint stores its own copy of the ramp, so the paint does not depend on this
    // reference later.
    const GradientRamp& ramp = ramps.ramp(gradient.stops, gradient.interpolation, color);
    Matrix toGradient;
    // The product maps gradient space to the device; shading needs the way back, from device pixel
    // to gradient position.
    if (!(toDevice * gradient.matrix).invert(toGradient)) {
        // A gradient squashed to nothing shows its last colour.
        return std::make_unique<SolidPaint>(ramp.colors.back());
    }
    return std::make_unique<GradientPaint>(ramp, geometryOf(fill.kind), gradient.spread,
                                           gradient.focalPoint, toGradient);
}

std::unique_ptr<Paint> bitmapPaint(const FillStyle& fill, const Matrix& toDevice,
                                   const ColorTransform& color, const BitmapLookup& bitmaps,
                                   bool smoothing) {
    // A live bitmap wins over the lookup by id, and without either there is no bitmap to paint.
    const Bitmap* bitmap = fill.liveBitmap ? fill.liveBitmap.get()
                           : bitmaps       ? bitmaps(fill.bitmapId)
                                           : nullptr;
    Matrix toBitmap;
    if (bitmap == nullptr || !(toDevice * fill.bitmapMatrix).invert(toBitmap)) {
        // The null still takes a place in the table, and the fill draws nothing.
        return nullptr;
    }
    return std::make_unique<BitmapPaint>(*bitmap, toBitmap, fill.bitmapRepeat,
                                         smoothing && fill.bitmapSmoothed, color);
}

} // namespace

void PaintSet::clear() {
    owned_.clear();
    // Entry 0 stays null, so fill id 0 paints nothing and the next paint added gets id 1.
    table_.assign(1, nullptr);
}

void PaintSet::add(std::unique_ptr<Paint> paint) {
    // The pointer is taken before the move below empties paint. Null is pushed too, or the ids of
    // later fills would shift.
    table_.push_back(paint.get());
    if (paint) {
        owned_.push_back(std::move(paint));
    }
}

void PaintSet::addFill(const FillStyle& fill, const Matrix& toDevice, const ColorTransform& color,
                       const BitmapLookup& bitmaps, bool smoothing) {
    switch (fill.kind) {
    case FillKind::Solid:
        addColor(fill.color, color);
        return;
    case FillKind::LinearGradient:
    case FillKind::RadialGradient:
    case FillKind::FocalGradient:
        add(gradientPaint(fill, toDevice, color, ramps_));
        return;
    case FillKind::Bitmap:
        add(bitmapPaint(fill, toDevice, color, bitmaps, smoothing));
        return;
    }
}

void PaintSet::addColor(Rgba rgba, const ColorTransform& color) {
    // The transform works on the straight colour, so premultiplying has to come last.
    add(std::make_unique<SolidPaint>(premultiply(color.apply(rgba))));
}

} // namespace swf::render
