/*
 * Wraps a decoded picture in a minimal movie, so that it can play like any other. The dictionary
 * gets the bitmap and a rectangle filled with it, and the single frame places the rectangle at
 * depth 1. The two characters are tied together by the ids below.
 */
#include "swf/format/ImageMovie.h"

#include <utility>

namespace swf {

namespace {

constexpr std::uint16_t kPictureId = 1;
constexpr std::uint16_t kShapeId = 2;

// A rectangle the size of the picture, filled with it.
Shape pictureShape(int width, int height) {
    const Twips right = width * kTwipsPerPixel;
    const Twips bottom = height * kTwipsPerPixel;
    Shape shape;
    shape.bounds = Rect{0, right, 0, bottom};
    shape.edgeBounds = shape.bounds;
    FillStyle fill;
    fill.kind = FillKind::Bitmap;
    fill.bitmapId = kPictureId;
    // The matrix takes picture pixels to twips, so pixel (3, 2) lands at (60, 40).
    fill.bitmapMatrix = Matrix{double(kTwipsPerPixel), 0.0, 0.0, double(kTwipsPerPixel), 0.0, 0.0};
    fill.bitmapRepeat = false;
    fill.bitmapSmoothed = false;
    shape.fills.push_back(fill);
    const Point corners[] = {{0, 0}, {right, 0}, {right, bottom}, {0, bottom}};
    for (int i = 0; i < 4; ++i) {
        Edge edge;
        edge.from = corners[i];
        // The modulo joins the last corner back to the first and closes the outline.
        edge.to = corners[(i + 1) % 4];
        edge.startsSubpath = i == 0;
        // Fill indices count from 1, so this is the one entry in `fills`.
        edge.fill1 = 1;
        shape.edges.push_back(edge);
    }
    return shape;
}

} // namespace

Movie movieOfPicture(Bitmap picture, std::uint32_t fileBytes) {
    Movie movie;
    movie.header.version = 0;
    movie.header.fileLength = fileBytes;
    movie.header.stage =
        Rect{0, picture.width * kTwipsPerPixel, 0, picture.height * kTwipsPerPixel};
    // Frame rates are 8.8 fixed: 12 << 8 is 3072, and 3072 / 256 gives 12 frames a second.
    movie.header.frameRate = 12 << 8;
    movie.header.frameCount = 1;
    // The shape must be built before the next line moves the picture away, since it needs the
    // width and height.
    movie.characters.emplace(kShapeId, Character{pictureShape(picture.width, picture.height)});
    movie.characters.emplace(kPictureId, Character{std::move(picture)});
    PlaceObject place;
    place.depth = 1;
    place.characterId = kShapeId;
    place.matrix = Matrix{};
    Frame frame;
    frame.tags.emplace_back(std::move(place));
    movie.timeline.frames.push_back(std::move(frame));
    movie.timeline.headerFrameCount = 1;
    movie.timeline.hasEndTag = true;
    movie.timeline.streamBytes = fileBytes;
    return movie;
}

} // namespace swf
