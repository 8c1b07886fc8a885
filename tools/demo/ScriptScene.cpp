/*
 * Builds a one-frame movie whose motion comes from scripts. The C++ code defines the shapes,
 * exports two spark sprites and places the named clock hands and an empty field; the frame's
 * script then sets up functions and an onEnterFrame handler. On each frame that handler turns the
 * hands and attaches a few sparks until all are out, while every spark runs its own handler.
 * Instance and export names tie both halves together, so a name changed on one side must change on
 * the other.
 */
#include "swf/writer/ShapeBuilder.h"
#include "tools/demo/BlockFont.h"
#include "tools/demo/DemoKit.h"
#include "tools/demo/DemoMovies.h"
#include "tools/demo/ScriptKit.h"

#include <cmath>
#include <numbers>

namespace glimmer::demo {

namespace {

enum Depth : std::uint16_t {
    kBackdrop = 1,
    // Attached sparks get depths inside this sprite, so however many there are, they stay behind
    // the clock.
    kField, // the sparks live in here, behind the clock
    kGlow,
    kRim,
    kFace,
    kTicks,
    kHourHand,
    kMinuteHand,
    kSecondHand,
    kCap,
    kTitle,
    kNumber,
};

constexpr double kClockX = 320.0;
constexpr double kClockY = 262.0;
constexpr double kClockRadius = 140.0;
// At three a frame the 60 sparks are all out after 20 frames, less than a second.
constexpr int kSparksPerFrame = 3;

// A soft glow with a four-pointed twinkle in its middle, exported for attachMovie.
std::uint16_t defineSpark(swf::MovieWriter& movie, swf::Rgba core, swf::Rgba halo) {
    // The halo colour with zero alpha rather than transparent black, so the rim fades without
    // darkening.
    const swf::Rgba clear{halo.r, halo.g, halo.b, 0};
    const std::uint16_t glow =
        movie.defineShape(circleShape(0, 0, 22,
                                      radialFill({{0, core},
                                                  {50, {halo.r, halo.g, halo.b, 235}},
                                                  {130, {halo.r, halo.g, halo.b, 110}},
                                                  {255, clear}},
                                                 0, 0, 22)));
    const std::uint16_t twinkle =
        movie.defineShape(polygonShape(starCorners(4, 15, 2.4), solidFill({255, 255, 255, 230})));
    swf::TimelineWriter spark;
    spark.place(glow, 1).place(twinkle, 2).showFrame();
    return movie.defineSprite(spark);
}

// Sixty marks round the dial, every fifth one longer and brighter.
swf::Shape dialTicks() {
    swf::ShapeBuilder builder;
    const std::uint32_t hourMark = builder.addFill(solidFill({225, 205, 255, 255}));
    const std::uint32_t minuteMark = builder.addFill(solidFill({110, 100, 170, 255}));
    for (int tick = 0; tick < 60; ++tick) {
        const bool hour = tick % 5 == 0;
        const double halfWidth = hour ? 3.0 : 1.0;
        // Hour marks run from radius 118 to 135 and minute marks from 130 to 135, so all end on
        // the same circle just inside the face.
        const double inner = kClockRadius - (hour ? 22.0 : 10.0);
        const double outer = kClockRadius - 5.0;
        const double angle = 2.0 * std::numbers::pi * tick / 60.0;
        const double c = std::cos(angle), s = std::sin(angle);
        // Takes a distance from the centre and a sideways offset, with the angle counted clockwise
        // from twelve. Tick 0 puts corner(135, 3) at (3, -135), the top; tick 15 puts it at (135,
        // 3), the right.
        const auto corner = [&](double along, double across) {
            return swf::Point{twips(along * s + across * c), twips(-along * c + across * s)};
        };
        const swf::Point corners[] = {corner(inner, -halfWidth), corner(outer, -halfWidth),
                                      corner(outer, halfWidth), corner(inner, halfWidth)};
        builder.fill1(hour ? hourMark : minuteMark);
        // Starting from the last corner lets the four lines of the loop close the mark.
        builder.moveTo(corners[3].x, corners[3].y);
        for (const swf::Point& to : corners)
            builder.lineTo(to.x, to.y);
    }
    return builder.build();
}

// A hand pointing to twelve o'clock from its pivot at the origin, as a sprite
// so the script can turn it.
std::uint16_t defineHand(swf::MovieWriter& movie, double length, double tail, double halfWidth,
                         swf::Rgba color) {
    // Up is negative y, so the tail lies below the pivot. The hour hand, 72 long, narrows to 0.6
    // of its width at y = -61.2 and then runs to a point at -72.
    const std::vector<swf::Point> corners = {{twips(-halfWidth), twips(tail)},
                                             {twips(-halfWidth * 0.6), twips(-length * 0.85)},
                                             {0, twips(-length)},
                                             {twips(halfWidth * 0.6), twips(-length * 0.85)},
                                             {twips(halfWidth), twips(tail)}};
    const std::uint16_t shape = movie.defineShape(polygonShape(corners, solidFill(color)));
    swf::TimelineWriter hand;
    hand.place(shape, 1).showFrame();
    return movie.defineSprite(hand);
}

// The instance name is what lets scripts find the object, as in var("hourHand").
swf::PlaceObject placeNamed(std::uint16_t id, std::uint16_t depth, const swf::Matrix& matrix,
                            const std::string& name) {
    swf::PlaceObject placement;
    placement.depth = depth;
    placement.characterId = id;
    placement.matrix = matrix;
    placement.name = name;
    return placement;
}

// this: a spark, sent back below the stage with a fresh speed, spin, size and fade.
Script spawnSpark() {
    // With random() from 0 up to but not including 1, the spark starts at y 490 to 510, moves
    // sideways by at most 0.6 a frame and rises by 0.8 to 3. The size is kept in a local because
    // both scales need the same number; calling random() for each would stretch the spark.
    Script spawn;
    spawn.set(self(), "_x", random() * kStageWidth)
        .set(self(), "_y", kStageHeight + 10 + random() * 20)
        .set(self(), "vx", (random() - 0.5) * 1.2)
        .set(self(), "vy", Expr(-0.8) - random() * 2.2)
        .set(self(), "spin", (random() - 0.5) * 8)
        .set(self(), "fade", 0.05 + random() * 0.25)
        .set(self(), "_alpha", 70 + random() * 30)
        .let("size", 40 + random() * 75)
        .set(self(), "_xscale", var("size"))
        .set(self(), "_yscale", var("size"));
    return spawn;
}

// this: a spark, drifting up, wandering sideways, turning and fading; it
// starts again once it fades out or leaves the stage.
Script driftSpark() {
    const Expr spark = self();
    // Calls the method that addSpark stored on the spark, so both must use the name "spawn".
    const Script respawn = Script().run(spark.call("spawn"));
    Script drift;
    // The sideways speed changes by at most 0.075 a frame, which makes the path wander. The four
    // tests run one after another, but a respawned spark has alpha of at least 70 and lies within
    // the other limits, so it is not sent back twice in one frame.
    drift.set(spark, "vx", spark.get("vx") + (random() - 0.5) * 0.15)
        .set(spark, "_x", spark.get("_x") + spark.get("vx"))
        .set(spark, "_y", spark.get("_y") + spark.get("vy"))
        .set(spark, "_rotation", spark.get("_rotation") + spark.get("spin"))
        .set(spark, "_alpha", spark.get("_alpha") - spark.get("fade"))
        .when(spark.get("_alpha") < 1, respawn)
        .when(spark.get("_y") < -20, respawn)
        .when(spark.get("_x") < -20, respawn)
        .when(spark.get("_x") > kStageWidth + 20, respawn);
    return drift;
}

// Turns the hands to the host's local time; the second hand ticks.
Script tickClock() {
    Script tick;
    // Reads the time once, so the three hands agree. Seconds are whole and move their hand by 6
    // degrees, while the others take in the smaller unit: at 15:30:30 the minutes are 30.5, or 183
    // degrees, and the hours 3.508, or 105.25 degrees.
    tick.let("now", construct("Date"))
        .let("seconds", var("now").call("getSeconds"))
        .let("minutes", var("now").call("getMinutes") + var("seconds") / 60)
        .let("hours", var("now").call("getHours") % 12 + var("minutes") / 60)
        .set(var("secondHand"), "_rotation", var("seconds") * 6)
        .set(var("minuteHand"), "_rotation", var("minutes") * 6)
        .set(var("hourHand"), "_rotation", var("hours") * 30);
    return tick;
}

// One spark more from the field, every third one cyan.
Script addSpark() {
    // Names the script variable that the chain below creates; this is only a lookup written out
    // later, so it may be built before the variable exists.
    const Expr spark = var("spark");
    Script add;
    // Counts 0, 3, 6 and so on are cyan; the inner let replaces the same local, as a branch opens
    // no scope. The count also gives each spark its own name and depth, since attaching at a used
    // depth would replace the spark there. The spawn method must be set before it is called, and
    // the new _y comes after it because spawning sets _y below the stage. The count is raised with
    // assign so that the timeline's variable changes.
    add.let("kind", "violetSpark")
        .when(var("sparkCount") % 3 == 0, Script().let("kind", "cyanSpark"))
        .let("spark", var("field").call("attachMovie", {var("kind"), "spark" + var("sparkCount"),
                                                        var("sparkCount")}))
        .set(spark, "spawn", var("spawnSpark"))
        .set(spark, "onEnterFrame", var("driftSpark"))
        .run(spark.call("spawn"))
        .set(spark, "_y", random() * kStageHeight) // the first ones fill the sky at once
        .assign("sparkCount", var("sparkCount") + 1);
    return add;
}

// Every frame: the clock, then a few sparks more until all are out.
Script rootEnterFrame() {
    // The loop counter goes up outside the test, so the loop still ends once all sparks are out
    // and nothing more is added.
    const Script addSome = Script()
                               .when(var("sparkCount") < kScriptSceneSparks, addSpark())
                               .assign("added", var("added") + 1);
    // The counter is a local set back to 0 on each frame; sparkCount lives on the timeline and
    // keeps its value between frames.
    Script enterFrame;
    enterFrame.run(callFunction("tickClock"))
        .let("added", 0)
        .repeatWhile(var("added") < kSparksPerFrame, addSome);
    return enterFrame;
}

// Runs once however often the timeline comes back to its first frame.
Script setUpScene() {
    // The flag, the count and the functions must be in place before the handler first runs, as it
    // uses them. Calling tickClock at once sets the hands before the first frame event, so they
    // don't start out at twelve.
    Script setUp;
    setUp.assign("sceneReady", 1)
        .assign("sparkCount", 0)
        .assign("spawnSpark", function({}, spawnSpark()))
        .assign("driftSpark", function({}, driftSpark()))
        .assign("tickClock", function({}, tickClock()))
        .run(callFunction("tickClock"))
        .set(self(), "onEnterFrame", function({}, rootEnterFrame()));
    // An unset variable counts as false, so the test passes the first time and fails once
    // sceneReady is 1.
    return Script().when(!var("sceneReady"), setUp);
}

void placeClock(swf::MovieWriter& movie) {
    const swf::Rgba cyan{70, 225, 255, 255};
    const std::uint16_t glow = movie.defineShape(circleShape(
        0, 0, kClockRadius + 34,
        radialFill({{0, {70, 225, 255, 110}}, {200, {70, 225, 255, 60}}, {255, {70, 225, 255, 0}}},
                   0, 0, kClockRadius + 34)));
    // Four pixels wider than the face drawn over it, so only a thin cyan ring remains visible.
    const std::uint16_t rim =
        movie.defineShape(circleShape(0, 0, kClockRadius + 4, solidFill(cyan)));
    // The gradient's centre is moved up and to the left, so the dial looks lit from that side.
    const std::uint16_t face =
        movie.defineShape(circleShape(0, 0, kClockRadius,
                                      radialFill({{0, {44, 24, 92, 255}}, {255, {14, 8, 34, 255}}},
                                                 -30, -40, kClockRadius * 1.3)));
    const std::uint16_t ticks = movie.defineShape(dialTicks());
    const std::uint16_t hourHand = defineHand(movie, 72, 14, 6, {190, 140, 255, 255});
    const std::uint16_t minuteHand = defineHand(movie, 112, 16, 4.5, {150, 238, 255, 255});
    const std::uint16_t secondHand = defineHand(movie, 126, 28, 1.6, {255, 80, 200, 255});
    const std::uint16_t cap = movie.defineShape(circleShape(
        0, 0, 8, radialFill({{0, {255, 220, 250, 255}}, {255, {255, 80, 200, 255}}}, 0, 0, 8)));

    // Everything in the clock is drawn around its own origin, so one matrix lines it all up and
    // the hands turn about the middle of the dial.
    const swf::Matrix centre = placeAt(kClockX, kClockY);
    movie.place(glow, kGlow, centre).place(rim, kRim, centre).place(face, kFace, centre);
    movie.place(ticks, kTicks, centre);
    movie.place(placeNamed(hourHand, kHourHand, centre, "hourHand"));
    movie.place(placeNamed(minuteHand, kMinuteHand, centre, "minuteHand"));
    movie.place(placeNamed(secondHand, kSecondHand, centre, "secondHand"));
    movie.place(cap, kCap, centre);
}

} // namespace

swf::MovieWriter scriptScene() {
    swf::MovieWriter movie(demoMovieOptions());
    movie.setBackground({8, 5, 20, 255});
    const std::uint16_t backdrop = movie.defineShape(rectangleShape(
        0, 0, kStageWidth, kStageHeight,
        radialFill({{0, {46, 18, 84, 255}}, {150, {18, 10, 44, 255}}, {255, {5, 4, 14, 255}}},
                   kClockX, kClockY, 430)));
    // The export names must match the strings addSpark passes to attachMovie.
    movie.exportAsset(defineSpark(movie, {245, 215, 255, 255}, {170, 80, 255, 255}), "violetSpark");
    movie.exportAsset(defineSpark(movie, {215, 255, 255, 255}, {40, 210, 255, 255}), "cyanSpark");
    // An empty sprite with a single frame, there just to hold the attached sparks.
    const std::uint16_t field = movie.defineSprite(swf::TimelineWriter().showFrame());

    movie.place(backdrop, kBackdrop);
    // The sparks' limits are given in stage pixels, so the field must not be moved or scaled.
    movie.place(placeNamed(field, kField, swf::Matrix{}, "field"));
    placeClock(movie);

    const swf::Font font = blockFont();
    const std::uint16_t fontId = movie.defineFont(font);
    movie.place(
        movie.defineText(blockText(font, fontId, "SCRIPTS", 30, {200, 170, 255, 255}, 24, 56)),
        kTitle);
    movie.place(movie.defineText(blockText(font, fontId, "04", 20, {120, 220, 255, 255}, 24, 456)),
                kNumber);
    // Belongs to the same frame as the placements above, and a frame's actions run after its
    // objects are placed, so the script finds the hands and the field by name.
    movie.doAction(setUpScene().bytes());
    movie.showFrame();
    return movie;
}

} // namespace glimmer::demo
