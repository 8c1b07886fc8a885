#include "swf/player/BitmapBox.h"

namespace swf {

namespace {

Shape boxFilledWith(const FillStyle& fill, int width, int height) {
    const Twips w = width * kTwipsPerPixel;
    const Twips h = height * kTwipsPerPixel;
    Shape shape;
    shape.bounds = shape.edgeBounds = Rect{0, w, 0, h};
    shape.fills.push_back(fill);
    const Point corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        Edge edge;
        edge.from = corners[i];
        edge.to = corners[i + 1];
        edge.startsSubpath = i == 0;
        edge.fill1 = 1; // clockwise on screen: the inside lies right of each edge
        shape.edges.push_back(edge);
    }
    return shape;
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
