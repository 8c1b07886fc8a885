/*
 * Builds the gradient movie in two passes: first the shapes, the wheel sprite, the font and the
 * texts are defined, then a loop writes the frames. Frame 0 puts everything on the stage, and
 * later frames send new matrices just for the sun and the title, because placed objects stay until
 * changed. The wheels turn on their own sprite timeline and need nothing from the loop.
 */
#include "swf/writer/Actions.h"
#include "tools/demo/BlockFont.h"
#include "tools/demo/DemoKit.h"
#include "tools/demo/DemoMovies.h"

#include <cmath>

namespace glimmer::demo {

namespace {

// Higher depths are drawn in front, so the sun comes up from behind the hills.
enum Depth : std::uint16_t { kSky = 1, kSun, kHills, kWheelLeft, kWheelRight, kTitle, kNumber };

constexpr int kWheelFrames = 24;
constexpr int kPetals = 6;

// Six gradient petals around a hub: one turn of the wheel takes a second.
std::uint16_t defineWheel(swf::MovieWriter& movie) {
    swf::TimelineWriter wheel;
    for (int petal = 0; petal < kPetals; ++petal) {
        // A kite pointing right from the hub, 95 pixels long. Its gradient box is 100 wide and
        // centred on x = 50, so the colours run outwards from the hub.
        const auto corners = std::vector<swf::Point>{
            {0, 0}, {twips(70), twips(-18)}, {twips(95), 0}, {twips(70), twips(18)}};
        const std::uint16_t id = movie.defineShape(
            polygonShape(corners, linearFill({{0, {255, 230, 120, 255}}, {255, {230, 40, 60, 255}}},
                                             50.0, 0.0, 100.0)));
        wheel.place(id, static_cast<std::uint16_t>(petal + 1),
                    placeAt(0.0, 0.0, 1.0, 360.0 * petal / kPetals));
    }
    const std::uint16_t hub = movie.defineShape(circleShape(
        0.0, 0.0, 16.0,
        radialFill({{0, {255, 250, 220, 255}}, {255, {200, 60, 30, 255}}}, 0.0, 0.0, 16.0)));
    // The petals hold depths 1 to 6; the hub goes above them and covers the point where they meet.
    wheel.place(hub, kPetals + 1);
    wheel.showFrame();
    for (int frame = 1; frame < kWheelFrames; ++frame) {
        for (int petal = 0; petal < kPetals; ++petal) {
            // A move replaces the whole matrix, so the petal's own angle has to be added again:
            // petal 1 on frame 1 stands at 60 + 15 = 75 degrees. The last frame is 15 degrees
            // short of a full turn, so looping back to the first continues the same step.
            const double degrees = 360.0 * petal / kPetals + 360.0 * frame / kWheelFrames;
            wheel.place(
                moveTo(static_cast<std::uint16_t>(petal + 1), placeAt(0.0, 0.0, 1.0, degrees)));
        }
        wheel.showFrame();
    }
    return movie.defineSprite(wheel);
}

} // namespace

swf::MovieWriter gradientScene() {
    swf::MovieWriter movie(demoMovieOptions());
    movie.setBackground({42, 10, 18, 255});
    const std::uint16_t sky = movie.defineShape(rectangleShape(
        0, 0, kStageWidth, kStageHeight,
        linearFill({{0, {40, 8, 48, 255}}, {140, {190, 30, 60, 255}}, {255, {255, 150, 40, 255}}},
                   kStageWidth / 2.0, kStageHeight / 2.0, kStageHeight, 90.0)));
    // The outer stop has zero alpha, so the disc melts into the sky without a hard edge.
    const std::uint16_t sun = movie.defineShape(circleShape(
        0, 0, 110,
        radialFill({{0, {255, 250, 200, 255}}, {120, {255, 200, 40, 255}}, {255, {255, 120, 0, 0}}},
                   0, 0, 110)));
    const std::uint16_t hills = movie.defineShape(
        rectangleShape(0, 380, kStageWidth, 100,
                       linearFill({{0, {90, 10, 30, 255}}, {255, {20, 0, 8, 255}}},
                                  kStageWidth / 2.0, 430.0, 100.0, 90.0)));
    const std::uint16_t wheel = defineWheel(movie);
    const swf::Font font = blockFont();
    const std::uint16_t fontId = movie.defineFont(font);
    const std::uint16_t title =
        movie.defineText(blockText(font, fontId, "GRADIENTS", 44, {255, 236, 150, 255}));
    const std::uint16_t number =
        movie.defineText(blockText(font, fontId, "01", 20, {255, 190, 120, 255}, 24, 456));

    const double titleWidth = blockTextWidth("GRADIENTS", 44);
    for (int frame = 0; frame < kFrameCount; ++frame) {
        // Reaches 1 at progress 0.625, about frame 75; the sun has then climbed from y = 420 to
        // 170 and stays there, still swelling between 0.9 and 1.1.
        const double rise = std::min(1.0, progress(frame) * 1.6);
        const swf::Matrix sunAt = placeAt(430.0, 420.0 - 250.0 * rise, 0.9 + 0.2 * pulse(frame, 3));
        // Starts a full title width left of the stage, out of sight, and comes to rest at x = 40
        // once progress reaches 0.4, about frame 48.
        const swf::Matrix titleAt =
            placeAt(-titleWidth + (40.0 + titleWidth) * std::min(1.0, progress(frame) * 2.5), 90.0);
        if (frame == 0) {
            movie.place(sky, kSky).place(sun, kSun, sunAt).place(hills, kHills);
            movie.place(wheel, kWheelLeft, placeAt(130, 250, 0.7));
            movie.place(wheel, kWheelRight, placeAt(560, 330, 0.45, 30));
            movie.place(title, kTitle, titleAt).place(number, kNumber);
        } else {
            movie.place(moveTo(kSun, sunAt)).place(moveTo(kTitle, titleAt));
        }
        // The action must be added before showFrame to belong to the last frame. It halts the main
        // timeline, while the wheel sprites keep turning.
        if (frame == kFrameCount - 1) {
            movie.doAction(swf::Actions().stop().bytes());
        }
        movie.showFrame();
    }
    return movie;
}

} // namespace glimmer::demo
