/*
 * Makes boxes in twips with a corner at the origin, filled by a bitmap whose matrix stretches each
 * bitmap pixel over one pixel of the box. The two makers differ in whether the fill holds the
 * bitmap itself or its id.
 */
#include "swf/player/BitmapBox.h"

#include "swf/player/BoxShape.h"

namespace swf {

namespace {

Shape boxFilledWith(const FillStyle& fill, int width, int height) {
    return filledBox(Rect{0, width * kTwipsPerPixel, 0, height * kTwipsPerPixel}, fill);
}

FillStyle bitmapFill() {
    FillStyle fill;
    fill.kind = FillKind::Bitmap;
    fill.bitmapMatrix = Matrix::scale(kTwipsPerPixel, kTwipsPerPixel);
    fill.bitmapRepeat = false;
    return fill;
}

} // namespace

Shape liveBitmapBox(std::shared_ptr<const Bitmap> bitmap, bool smoothed) {
    FillStyle fill = bitmapFill();
    fill.bitmapSmoothed = smoothed;
    // Read before the move below empties `bitmap`; null gives a 0 x 0 box.
    const int width = bitmap ? bitmap->width : 0;
    const int height = bitmap ? bitmap->height : 0;
    fill.liveBitmap = std::move(bitmap);
    return boxFilledWith(fill, width, height);
}

Shape dictionaryBitmapBox(CharacterId id, int width, int height) {
    FillStyle fill = bitmapFill();
    fill.bitmapId = id;
    return boxFilledWith(fill, width, height);
}

} // namespace swf
