// Clips drawn from a cached bitmap, cut to a scrollRect or over an opaque
// background, as they land on the stage's pixels.

#include "MovieFixture.h"
#include "swf/format/ActionCodes.h"
#include "swf/player/BoxShape.h"
#include "swf/player/Player.h"
#include "swf/writer/Actions.h"

#include <chrono>
#include <gtest/gtest.h>
#include <limits>

namespace swf::test {
namespace {

using namespace std::chrono_literals;

constexpr std::uint16_t kBox = 5;     // a blue box of 20 x 20 px
constexpr std::uint16_t kSpot = 6;    // a blue box of 5 x 5 px
constexpr std::uint16_t kSprite = 10; // the box
constexpr std::uint16_t kPair = 11;   // two spots, 10 px apart

const Pixel kWhite = packPixel(255, 255, 255, 255);
// packPixel takes alpha first, while Rgba puts it last: this is the same colour as the Rgba{0, 0,
// 255, 255} that box() fills with.
const Pixel kBlue = packPixel(255, 0, 0, 255);

Shape box(Twips size) {
    return filledBox(Rect{0, size, 0, size}, Rgba{0, 0, 255, 255});
}

// The instance name "clip" is the one scrollScript looks up, so renaming it here would leave those
// scripts without a target. Positions are given in pixels and may be fractional: 10.45 px becomes
// 209 twips.
PlaceObject placeAt(std::uint16_t depth, std::uint16_t id, double xPixels, double yPixels = 0) {
    PlaceObject p = placeNew(depth, id, 0, "clip");
    p.matrix = Matrix::translate(xPixels * kTwipsPerPixel, yPixels * kTwipsPerPixel);
    return p;
}

// Builds a one-frame movie holding the placement and, if the script is not empty, an action tag
// after it, so the script finds the clip already placed. The white background is what the kWhite
// checks compare with.
std::shared_ptr<Movie> stageWith(PlaceObject place, std::vector<std::uint8_t> script = {}) {
    auto m = script.empty() ? movie({frame({place})}) : movie({frame({place, actions(script)})});
    m->backgroundColor = Rgba{255, 255, 255, 255};
    m->characters.insert_or_assign(kBox, box(20 * kTwipsPerPixel));
    m->characters.insert_or_assign(kSpot, box(5 * kTwipsPerPixel));
    addSprite(*m, kSprite, {frame({placeNew(1, kBox)})});
    PlaceObject right = placeNew(2, kSpot);
    // The spots cover columns 0 to 4 and 15 to 19, so the pair's bounds are 20 x 5 px with a 10 px
    // gap that shows whatever lies beneath.
    right.matrix = Matrix::translate(15 * kTwipsPerPixel, 0);
    addSprite(*m, kPair, {frame({placeNew(1, kSpot), right})});
    return m;
}

// Plays the movie for 100 ms, so that the first frame's script has taken effect, then draws it.
// The tests read surface pixels as stage pixels, which relies on the stage fitting the 100 x 100
// surface at a scale of one.
Surface rendered(std::shared_ptr<Movie> m) {
    Player player;
    player.setLogSink({});
    player.setAutoStart(true);
    // EXPECT rather than ASSERT, because ASSERT macros return without a value and cannot be used
    // in a function that returns a Surface.
    EXPECT_TRUE(player.loadMovie(std::move(m)));
    player.advance(100ms);
    Surface surface(100, 100);
    player.render(surface, ScaleMode::ShowAll, Quality::High);
    return surface;
}

TEST(ClipComposition, ACachedClipLandsOnWholePixelsWhereverItIsMoved) {
    const struct {
        double x;
        int firstColumn;
    } cases[] = {{10.0, 10}, {10.3, 10}, {10.45, 10}, {10.6, 11}, {11.0, 11}};
    for (const auto& c : cases) {
        // The 0.4 px vertical offset has to round away too: the box then fills rows 0 to 19
        // exactly, as the last two checks need.
        PlaceObject place = placeAt(1, kSprite, c.x, 0.4);
        place.cacheAsBitmap = true;
        const Surface s = rendered(stageWith(place));
        // Looks at both sides of both vertical edges, so a shifted, blurred or widened box fails.
        // For x = 10.6 the blue runs from column 11 to 30, with white at 10 and 31.
        EXPECT_EQ(s.at(c.firstColumn - 1, 5), kWhite) << "x = " << c.x;
        EXPECT_EQ(s.at(c.firstColumn, 5), kBlue) << "x = " << c.x;
        EXPECT_EQ(s.at(c.firstColumn + 19, 5), kBlue) << "x = " << c.x;
        EXPECT_EQ(s.at(c.firstColumn + 20, 5), kWhite) << "x = " << c.x;
        EXPECT_EQ(s.at(c.firstColumn, 19), kBlue) << "x = " << c.x;
        EXPECT_EQ(s.at(c.firstColumn, 20), kWhite) << "x = " << c.x;
    }
}

TEST(ClipComposition, AnUncachedClipAtAFractionSharesItsEdgePixel) {
    // At 10.5 the box covers half of column 10, so without the cache that pixel is a blend of blue
    // and white.
    const Surface s = rendered(stageWith(placeAt(1, kSprite, 10.5)));
    EXPECT_NE(s.at(10, 5), kBlue);
    EXPECT_NE(s.at(10, 5), kWhite);
}

TEST(ClipComposition, ACachedClipsColourTransformRoundsOnItsPixels) {
    PlaceObject place = placeAt(1, kSprite, 10);
    place.cacheAsBitmap = true;
    ColorTransform fade;
    // Colour multipliers count in 256ths, so opaque alpha becomes 255 * 76 / 256 = 75.7. It has to
    // round to 76; cutting it to 75 would give 180 instead of 179 below.
    fade.aMult = 76; // _alpha 30
    place.colorTransform = fade;
    const Surface s = rendered(stageWith(place));
    // Alpha 76 of 255 over white: 255 - 76.
    EXPECT_EQ(s.at(15, 5), packPixel(255, 179, 179, 255));
}

TEST(ClipComposition, AnOpaqueBackgroundFillsTheClipsBoxUnderIt) {
    // Placed at 10, the pair spans columns 10 to 29 and rows 0 to 4, with its gap at columns 15 to
    // 24.
    PlaceObject place = placeAt(1, kPair, 10);
    place.backgroundColor = Rgba{0, 255, 0, 255};
    const Surface s = rendered(stageWith(place));
    EXPECT_EQ(s.at(12, 2), kBlue);                     // a spot
    EXPECT_EQ(s.at(20, 2), packPixel(255, 0, 255, 0)); // between the spots
    EXPECT_EQ(s.at(20, 10), kWhite);                   // below the box
    // The same pixel without a background colour stays white, which shows that the green came from
    // the background and not from the spots.
    EXPECT_EQ(rendered(stageWith(placeAt(1, kPair, 10))).at(20, 2), kWhite);
}

// clip.scrollRect = new flash.geom.Rectangle(x, y, w, h)
std::vector<std::uint8_t> scrollScript(double x, double y, double w, double h, bool cache = false) {
    Actions a;
    // The clip and the member name go on the stack first and wait there until SetMember takes them
    // together with the finished rectangle.
    a.push({std::string("clip")}).op(action::GetVariable).push({std::string("scrollRect")});
    // Arguments are pushed last to first, so x is on top of them, followed by their count, 4.
    // NewMethod then takes the name, the flash.geom object, the count and the four values.
    a.push({h, w, y, x, 4.0, std::string("flash")})
        .op(action::GetVariable)
        .push({std::string("geom")})
        .op(action::GetMember)
        .push({std::string("Rectangle")})
        .op(action::NewMethod)
        .op(action::SetMember);
    if (cache)
        a.push({std::string("clip")})
            .op(action::GetVariable)
            .push({std::string("cacheAsBitmap"), true})
            .op(action::SetMember);
    return a.bytes();
}

TEST(ClipComposition, AScrollRectShowsItsBoxAtTheClipsOrigin) {
    // The box's columns 5..15 and rows 0..10, shown from (10, 0) on.
    for (const bool cache : {false, true}) {
        const Surface s =
            rendered(stageWith(placeAt(1, kSprite, 10), scrollScript(5, 0, 10, 10, cache)));
        // With the scrollRect starting at 5, box column c lands on stage column 10 + c - 5.
        // Columns 5 to 14 thus fill 10 to 19.
        EXPECT_EQ(s.at(10, 5), kBlue) << cache;
        EXPECT_EQ(s.at(19, 9), kBlue) << cache;
        EXPECT_EQ(s.at(20, 5), kWhite) << cache; // the box goes on, the scrollRect ends
        EXPECT_EQ(s.at(10, 10), kWhite) << cache;
        // Box column 4 would land here if the scrollRect did not cut it off.
        EXPECT_EQ(s.at(9, 5), kWhite) << cache;
    }
    // Moved up and left: the box's right part lands at the clip's origin.
    const Surface s =
        rendered(stageWith(placeAt(1, kSprite, 10, 10), scrollScript(15, 15, 20, 20)));
    EXPECT_EQ(s.at(10, 10), kBlue);
    EXPECT_EQ(s.at(14, 14), kBlue);
    // This would be box pixel (20, 20): still inside the scrollRect, which reaches to 35, but past
    // the end of the box itself.
    EXPECT_EQ(s.at(15, 15), kWhite);
}

TEST(ClipComposition, ScrollRectsOfNoNumbersOrHugeSizesDrawWithinTheStage) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double x, y, w, h;
        Pixel atBox;
    } cases[] = {
        {nan, nan, 1e300, 1e300, kBlue}, // at 0, 0 and as big as twips go
        {0, 0, inf, inf, kWhite},        // sizes that are no numbers show nothing
        {-1e12, 1e12, 50, 50, kWhite},   // far off: the box is off the stage
        {0, 0, -10, -10, kWhite},        // turned inside out: nothing
    };
    for (const auto& c : cases)
        for (const bool cache : {false, true}) {
            const Surface s = rendered(
                stageWith(placeAt(1, kSprite, 10), scrollScript(c.x, c.y, c.w, c.h, cache)));
            // Pixel (15, 5) lies inside the box when nothing is cut, so its colour tells whether
            // the scrollRect let the box through.
            EXPECT_EQ(s.at(15, 5), c.atBox) << c.x << " " << c.w << " " << cache;
            // Outside the box in every case. In the first one the huge scrollRect covers this
            // pixel, yet it stays white: a scrollRect cuts and paints nothing of its own.
            EXPECT_EQ(s.at(50, 50), kWhite) << c.x << " " << c.w << " " << cache;
        }
}

} // namespace
} // namespace swf::test
