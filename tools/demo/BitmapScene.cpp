/*
 * Builds a demo movie around two computed plasma bitmaps, one dark for the drifting background and
 * one bright for the highlight and the spinners. Bitmaps, shapes, font and text are defined first,
 * because the placements refer to them by id. The frame loop then places everything once in frame
 * 0 and afterwards sends only new matrices to the depths that move. The letters are never drawn
 * themselves: they serve as a mask through which the bright layer shows.
 */
#include "swf/format/Bitmap.h"
#include "swf/writer/Actions.h"
#include "tools/demo/BlockFont.h"
#include "tools/demo/DemoKit.h"
#include "tools/demo/DemoMovies.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmer::demo {

namespace {

// Higher depths are drawn in front. The letters clip the depths above them up to kShine, so
// nothing that should stay unclipped may be put between those two.
enum Depth : std::uint16_t {
    kTiles = 1,
    kBand,
    kLetters,
    kShine,
    kSpinnerLeft,
    kSpinnerMiddle,
    kSpinnerRight,
    kNumber,
};

constexpr int kTileSize = 64;
constexpr double kTileScale = 2.0; // one tile covers 128 stage pixels
constexpr int kSpinnerFrames = 36;

// Clamping comes before the cast because a brightness of 1.25 can push blue to 1.25 * 255 =
// 318.75, which would not fit in a byte.
std::uint8_t channel(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

// A seamless plasma tile: every wave repeats a whole number of times across it.
swf::Bitmap plasmaTile(double hueShift, double brightness) {
    swf::Bitmap tile;
    tile.width = tile.height = kTileSize;
    // One step is 1/64 of a full turn, so x = 64 would repeat x = 0. The wave in y repeats twice
    // and the diagonal one once, which is why neighbouring tiles meet without a seam. Keep any
    // added factor a whole number.
    const double step = 2.0 * std::numbers::pi / kTileSize;
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            // The mean of three sines stays within -1 and 1.
            const double wave =
                (std::sin(x * step) + std::sin(2.0 * y * step) + std::sin((x + y) * step)) / 3.0;
            const double r = brightness * (60.0 + 60.0 * std::sin(3.0 * wave + hueShift));
            const double g = brightness * (90.0 + 70.0 * std::sin(3.0 * wave + hueShift + 1.5));
            const double b = brightness * (180.0 + 75.0 * std::sin(3.0 * wave + hueShift + 3.0));
            // Pixels are stored row by row as opaque ARGB, alpha in the top byte.
            tile.pixels.push_back(0xFF000000u | (std::uint32_t{channel(r)} << 16) |
                                  (std::uint32_t{channel(g)} << 8) | channel(b));
        }
    }
    return tile;
}

// A bitmap-filled square that turns once a second and a half.
std::uint16_t defineSpinner(swf::MovieWriter& movie, std::uint16_t tile) {
    // The square is centred on the origin, so it turns in place.
    const std::uint16_t square =
        movie.defineShape(rectangleShape(-40, -40, 80, 80, bitmapFill(tile, 1.25)));
    swf::TimelineWriter spinner;
    spinner.place(square, 1).showFrame();
    // Frame 0 is the unturned square placed above. The rest advance by 10 degrees up to 350, and
    // going back to frame 0 is one more equal step.
    for (int frame = 1; frame < kSpinnerFrames; ++frame) {
        spinner.place(moveTo(1, placeAt(0, 0, 1.0, 360.0 * frame / kSpinnerFrames))).showFrame();
    }
    return movie.defineSprite(spinner);
}

// Tint multipliers count in 256ths: 256 keeps a channel as it is, 160 scales it to 62.5 percent.
swf::PlaceObject tinted(std::uint16_t id, std::uint16_t depth, const swf::Matrix& matrix,
                        swf::ColorTransform tint) {
    swf::PlaceObject placement;
    placement.depth = depth;
    placement.characterId = id;
    placement.matrix = matrix;
    placement.colorTransform = tint;
    return placement;
}

} // namespace

swf::MovieWriter bitmapScene() {
    swf::MovieWriter movie(demoMovieOptions());
    movie.setBackground({10, 20, 48, 255});
    const std::uint16_t deep = movie.defineBitmap(plasmaTile(0.0, 0.8), false);
    const std::uint16_t bright = movie.defineBitmap(plasmaTile(2.0, 1.25), false);
    const double period = kTileSize * kTileScale;
    // The shape is one period (128 pixels) larger than the stage both ways, because it slides left
    // and up by almost that much and would otherwise uncover the right and bottom edges.
    const std::uint16_t tiles = movie.defineShape(rectangleShape(
        0, 0, kStageWidth + period, kStageHeight + period, bitmapFill(deep, kTileScale)));
    const std::uint16_t band =
        movie.defineShape(rectangleShape(0, 150, kStageWidth, 130, solidFill({0, 0, 20, 170})));
    const swf::Font font = blockFont();
    const std::uint16_t fontId = movie.defineFont(font);
    const double letterHeight = 84;
    const std::uint16_t letters = movie.defineText(
        blockText(font, fontId, "BITMAPS", letterHeight, {255, 255, 255, 255},
                  (kStageWidth - blockTextWidth("BITMAPS", letterHeight)) / 2.0, 258));
    // This layer slides only sideways, so only its width gets the extra period.
    const std::uint16_t shine = movie.defineShape(
        rectangleShape(0, 150, kStageWidth + period, 130, bitmapFill(bright, kTileScale, 45)));
    const std::uint16_t spinner = defineSpinner(movie, bright);
    const std::uint16_t number =
        movie.defineText(blockText(font, fontId, "03", 20, {170, 200, 255, 255}, 24, 456));

    for (int frame = 0; frame < kFrameCount; ++frame) {
        // Grows from 0 towards 128 pixels over 48 frames and starts again: frame 36 gives 96,
        // frame 48 gives 0. The restart does not show, since the pattern repeats every 128 pixels.
        const double drift = period * std::fmod(frame / 48.0, 1.0);
        const swf::Matrix tilesAt = placeAt(-drift, -drift);
        const swf::Matrix shineAt = placeAt(-period * std::fmod(frame / 24.0, 1.0), 0);
        const double bob = 12.0 * std::sin(2.0 * std::numbers::pi * 2.0 * progress(frame));
        if (frame == 0) {
            movie.place(tiles, kTiles, tilesAt).place(band, kBand);
            swf::PlaceObject mask;
            mask.depth = kLetters;
            mask.characterId = letters;
            // Setting a clip depth turns this placement into a mask for the depths up to kShine.
            mask.clipDepth = kShine;
            movie.place(mask).place(shine, kShine, shineAt);
            movie.place(
                tinted(spinner, kSpinnerLeft, placeAt(140, 380 + bob), {256, 160, 160, 256}));
            movie.place(tinted(spinner, kSpinnerMiddle, placeAt(320, 380 - bob, 0.8), {}));
            movie.place(
                tinted(spinner, kSpinnerRight, placeAt(500, 380 + bob), {160, 256, 200, 256}));
            movie.place(number, kNumber);
        } else {
            // Only matrices are sent from here on; the tints and the mask set in frame 0 stay with
            // their depths.
            movie.place(moveTo(kTiles, tilesAt)).place(moveTo(kShine, shineAt));
            movie.place(moveTo(kSpinnerLeft, placeAt(140, 380 + bob)));
            // A new matrix replaces the old one whole, so the 0.8 scale has to be repeated or the
            // spinner would jump to full size.
            movie.place(moveTo(kSpinnerMiddle, placeAt(320, 380 - bob, 0.8)));
            movie.place(moveTo(kSpinnerRight, placeAt(500, 380 + bob)));
        }
        // The action must precede showFrame() to belong to the last frame. It stops the main
        // timeline only; the spinners are sprites with their own timelines and keep turning.
        if (frame == kFrameCount - 1) {
            movie.doAction(swf::Actions().stop().bytes());
        }
        movie.showFrame();
    }
    return movie;
}

} // namespace glimmer::demo
