// Drawing into bitmaps scripts hold (BitmapData.draw) and drawing the
// bitmaps scripts attach.

#include "swf/player/BitmapBox.h"
#include "swf/player/ScriptBitmap.h"
#include "swf/player/StageRenderer.h"

namespace swf {

namespace {

// Drawing into a bitmap: positions round to whole twips of its pixels.
const Matrix kBitmapTwipsToPixels = Matrix::scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);

} // namespace

Shape StageRenderer::attachedBitmapBox(const DisplayObject& object) {
    return liveBitmapBox(ScriptBitmap::sharedImage(object.bitmap), object.bitmapSmoothing);
}

void StageRenderer::drawClipOnto(Surface& target, const Clip& clip, const Movie& movie,
                                 const Matrix& toDevice, const ColorTransform& color,
                                 Quality quality) {
    useSpace(kBitmapTwipsToPixels, quality);
    useDictionary(movie);
    drawClip(Frame{target, movie, true}, clip, toDevice, color, nullptr);
}

void StageRenderer::drawShapeOnto(Surface& target, const Shape& shape, const Matrix& toDevice,
                                  const ColorTransform& color, Quality quality) {
    useSpace(kBitmapTwipsToPixels, quality);
    renderer_.drawShape(target, shape, toDevice, color);
}

} // namespace swf
