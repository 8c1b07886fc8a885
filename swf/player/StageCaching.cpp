// Objects composed apart from the rest of their list: drawn from a cached
// bitmap (cacheAsBitmap), cut to a scrollRect, or over an opaque background.

#include "swf/player/BoxShape.h"
#include "swf/player/ClipGeometry.h"
#include "swf/player/StageRenderer.h"
#include "swf/render/Blend.h"
#include "swf/render/CachedBitmap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace swf {

namespace {

Rgba opaqueColor(std::uint32_t rgb) {
    return Rgba{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), 255};
}

} // namespace

// The cached bitmap starts at the corner of the object's box and lies on
// whole device pixels: the object moves by as much as that corner rounds.
Matrix StageRenderer::onWholePixels(const DisplayObject& object, const Matrix& toDevice,
                                    const Movie& movie) {
    const Rect box = ownBox(object, movie);
    double left = toDevice.tx;
    double top = toDevice.ty;
    if (hasBounds(box)) {
        const double xs[] = {double(box.xMin), double(box.xMax)};
        const double ys[] = {double(box.yMin), double(box.yMax)};
        left = top = std::numeric_limits<double>::infinity();
        for (const double x : xs)
            for (const double y : ys) {
                double deviceX = 0;
                double deviceY = 0;
                toDevice.apply(x, y, deviceX, deviceY);
                left = std::min(left, deviceX);
                top = std::min(top, deviceY);
            }
    }
    if (!std::isfinite(left) || !std::isfinite(top))
        return toDevice;
    Matrix placed = toDevice;
    placed.tx += std::floor(left + 0.5) - left;
    placed.ty += std::floor(top + 0.5) - top;
    return placed;
}

// The box of what the object shows, in its own twips.
Rect StageRenderer::ownBox(const DisplayObject& object, const Movie& movie) {
    return object.scrollRect ? object.scrollRect->shownBox()
                             : boundsOf(object, TwipsMatrix{}, movie);
}

bool StageRenderer::composedApart(const DisplayObject& object) {
    return object.placement.cacheAsBitmap || object.placement.opaqueBackground || object.scrollRect;
}

// A cached bitmap lies on whole device pixels: the object is drawn with its
// position snapped, and its colour transform works on the drawn pixels.
void StageRenderer::drawComposed(const Frame& frame, const DisplayObject& object,
                                 const Matrix& toDevice, const ColorTransform& color,
                                 const render::Mask* clip) {
    const Matrix placed =
        object.placement.cacheAsBitmap ? onWholePixels(object, toDevice, frame.movie) : toDevice;
    std::unique_ptr<render::Mask> shown;
    if (object.scrollRect) {
        shown = takeMask(frame.target.width, frame.target.height, frame.target.drawArea);
        renderer_.addShapeToMask(*shown, filledBox(object.scrollRect->shownBox(), Rgba{}), placed);
        if (clip)
            shown->intersect(*clip);
    }
    const render::Mask* limit = shown ? shown.get() : clip;
    const BlendMode mode = object.placement.blendMode;
    if (!object.placement.cacheAsBitmap) {
        if (mode == BlendMode::Normal)
            drawOwnLook(frame, object, placed, color, limit);
        else
            drawBlended(frame, object, placed, color, limit);
    } else {
        auto layer = takeLayer(frame.target);
        drawOwnLook({*layer, frame.movie, true}, object, placed, ColorTransform::identity(),
                    nullptr);
        render::transformCachedPixels(*layer, color);
        if (mode == BlendMode::Normal)
            render::layOver(frame.target, *layer, limit);
        else
            render::blendLayer(frame.target, *layer, mode);
        spareLayers_.push_back(std::move(layer));
    }
    if (shown)
        spareMasks_.push_back(std::move(shown));
}

// The opaque background over the object's box, then the object moved by
// its scrollRect's corner.
void StageRenderer::drawOwnLook(const Frame& frame, const DisplayObject& object,
                                const Matrix& toDevice, const ColorTransform& color,
                                const render::Mask* clip) {
    if (const auto background = object.placement.opaqueBackground) {
        const Rect box = ownBox(object, frame.movie);
        if (hasBounds(box))
            renderer_.drawShape(frame.target, filledBox(box, opaqueColor(*background)), toDevice,
                                color, clip);
    }
    if (!object.scrollRect) {
        drawObject(frame, object, toDevice, color, clip);
        return;
    }
    const ScrollRect& scroll = *object.scrollRect;
    drawObject(frame, object, toDevice * Matrix::translate(scroll.shiftX(), scroll.shiftY()), color,
               clip);
}

// A mask clip cut to a scrollRect masks with the part it shows, where it
// shows it.
void StageRenderer::addScrolledToMask(const Frame& frame, render::Mask& mask,
                                      const DisplayObject& object, const Matrix& toDevice) {
    const ScrollRect scroll = *object.scrollRect;
    DisplayObject content = object;
    content.scrollRect.reset();
    auto part = takeMask(mask.width(), mask.height(), mask.area());
    addToMask(frame, *part, content,
              toDevice * Matrix::translate(scroll.shiftX(), scroll.shiftY()));
    auto shown = takeMask(mask.width(), mask.height(), mask.area());
    renderer_.addShapeToMask(*shown, filledBox(scroll.shownBox(), Rgba{}), toDevice);
    part->intersect(*shown);
    render::unite(mask, *part);
    spareMasks_.push_back(std::move(part));
    spareMasks_.push_back(std::move(shown));
}

} // namespace swf
