/*
 * Builds a movie with two effects at once: a shape morphing between star and disc, and striped
 * ground seen through a moving circle. The characters are defined first; then each pass of the
 * frame loop works out the matrices and the morph ratio from the frame number alone. Frame 0
 * places the objects and later frames move them by depth, so the depths must stay the same
 * throughout.
 */
#include "swf/format/MorphShape.h"
#include "swf/writer/Actions.h"
#include "swf/writer/ShapeBuilder.h"
#include "tools/demo/BlockFont.h"
#include "tools/demo/DemoKit.h"
#include "tools/demo/DemoMovies.h"

#include <cmath>
#include <numbers>

namespace glimmer::demo {

namespace {

// The mask sits directly below the stripes and clips up to their depth, so the morph and the texts
// above are drawn whole.
enum Depth : std::uint16_t { kBackdrop = 1, kSpotlight, kStripes, kMorph, kTitle, kNumber };

constexpr int kStripeWidth = 40;

// A five-pointed star that swells into a ten-sided disc, lime turning to aqua.
swf::MorphShape starToDisc() {
    const swf::FillStyle lime =
        radialFill({{0, {240, 255, 150, 255}}, {255, {60, 170, 40, 255}}}, 0, 0, 110);
    const swf::FillStyle aqua =
        radialFill({{0, {210, 255, 240, 255}}, {255, {20, 140, 120, 255}}}, 0, 0, 100);
    // A morph pairs start and end edges in order, so both outlines need the same number of them.
    // Using starCorners with 5 points for both gives 10 each; equal radii make the second one the
    // disc.
    const swf::Shape star = polygonShape(starCorners(5, 120, 48), lime);
    const swf::Shape disc = polygonShape(starCorners(5, 95, 95), aqua);
    swf::MorphShape morph;
    // The shapes have fills but no outlines, so the bounds of the edges and of the whole shape are
    // the same.
    morph.startBounds = morph.startEdgeBounds = star.bounds;
    morph.endBounds = morph.endEdgeBounds = disc.bounds;
    morph.fills.push_back(swf::MorphFillStyle{lime, aqua});
    morph.startEdges = star.edges;
    morph.endEdges = disc.edges;
    return morph;
}

// Vertical stripes wider than the stage by one period, so a shift by a period
// looks the same.
swf::Shape stripes() {
    swf::ShapeBuilder builder;
    const std::uint32_t light = builder.addFill(solidFill({200, 240, 90, 255}));
    const std::uint32_t dark = builder.addFill(solidFill({30, 110, 50, 255}));
    for (int x = 0; x < kStageWidth + 2 * kStripeWidth; x += kStripeWidth) {
        // One light and one dark stripe make a period of 80 pixels; the loop stops at 720, which
        // is the 640 of the stage plus one period.
        builder.fill1((x / kStripeWidth) % 2 == 0 ? light : dark);
        builder.rectangle(swf::Rect{twips(x), twips(x + kStripeWidth), 0, twips(kStageHeight)});
    }
    return builder.build();
}

} // namespace

swf::MovieWriter morphScene() {
    swf::MovieWriter movie(demoMovieOptions());
    movie.setBackground({8, 38, 26, 255});
    const std::uint16_t backdrop = movie.defineShape(
        rectangleShape(0, 0, kStageWidth, kStageHeight,
                       linearFill({{0, {6, 40, 24, 255}}, {255, {10, 90, 80, 255}}},
                                  kStageWidth / 2.0, kStageHeight / 2.0, kStageWidth, 35.0)));
    const std::uint16_t spotlight =
        movie.defineShape(circleShape(0, 0, 120, solidFill({255, 255, 255, 255})));
    const std::uint16_t stripeField = movie.defineShape(stripes());
    const std::uint16_t morph = movie.defineMorphShape(starToDisc());
    const swf::Font font = blockFont();
    const std::uint16_t fontId = movie.defineFont(font);
    const std::uint16_t title = movie.defineText(
        blockText(font, fontId, "MORPHS AND MASKS", 30, {220, 255, 200, 255},
                  (kStageWidth - blockTextWidth("MORPHS AND MASKS", 30)) / 2.0, 450));
    const std::uint16_t number =
        movie.defineText(blockText(font, fontId, "02", 20, {160, 230, 160, 255}, 24, 40));

    for (int frame = 0; frame < kFrameCount; ++frame) {
        // One full turn over the movie. With the doubled angle in y the spotlight traces a figure
        // of eight and ends where it began.
        const double t = 2.0 * std::numbers::pi * progress(frame);
        const swf::Matrix spotAt =
            placeAt(kStageWidth / 2.0 + 200.0 * std::sin(t), 200.0 + 90.0 * std::sin(2.0 * t));
        // Slides left by up to one period every 12 frames: frame 6 gives -40, frame 11 about -73,
        // and frame 12 jumps back to 0, which looks like -80.
        const swf::Matrix stripesAt =
            placeAt(-kStripeWidth * 2.0 * std::fmod(frame / 12.0, 1.0), 0);
        // 144 degrees is two fifths of a turn, so the five-pointed star ends in the same pose it
        // started in.
        swf::PlaceObject shape =
            moveTo(kMorph, placeAt(kStageWidth / 2.0, 210, 1.0, 144.0 * progress(frame)));
        // The ratio runs from 0, the star, to 65535, the disc. Two cycles reach the disc twice and
        // finish on the star.
        shape.ratio = static_cast<std::uint16_t>(std::lround(65535.0 * pulse(frame, 2)));
        if (frame == 0) {
            movie.place(backdrop, kBackdrop);
            // A clip depth makes this circle a mask: it is not drawn itself, and objects above it
            // up to that depth show only inside it.
            swf::PlaceObject mask;
            mask.depth = kSpotlight;
            mask.characterId = spotlight;
            mask.matrix = spotAt;
            mask.clipDepth = kStripes;
            movie.place(mask).place(stripeField, kStripes, stripesAt);
            // The same placement serves both cases; on frame 0 it becomes a new object by dropping
            // the move flag and naming the character, while its matrix and ratio are kept.
            shape.move = false;
            shape.characterId = morph;
            movie.place(shape).place(title, kTitle).place(number, kNumber);
        } else {
            movie.place(moveTo(kSpotlight, spotAt)).place(moveTo(kStripes, stripesAt)).place(shape);
        }
        if (frame == kFrameCount - 1) {
            movie.doAction(swf::Actions().stop().bytes());
        }
        movie.showFrame();
    }
    return movie;
}

} // namespace glimmer::demo
