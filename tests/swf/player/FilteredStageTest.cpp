// Placed objects with filters, drawn on the stage: the filters act on the
// object's own layer and what they add lands around it.

#include "MovieFixture.h"
#include "swf/player/BoxShape.h"
#include "swf/player/Player.h"

#include <chrono>
#include <gtest/gtest.h>

namespace swf::test {
namespace {

using namespace std::chrono_literals;

constexpr std::uint16_t kBox = 5;     // a blue box of 20 x 20 px
constexpr std::uint16_t kSprite = 10; // the box in a clip

const Pixel kWhite = packPixel(255, 255, 255, 255);
const Pixel kBlue = packPixel(255, 0, 0, 255);
const Pixel kBlack = packPixel(255, 0, 0, 0);

Shape box(Twips size) {
    return filledBox(Rect{0, size, 0, size}, Rgba{0, 0, 255, 255});
}

void putFixed16(std::vector<std::uint8_t>& out, double value) {
    const auto v = static_cast<std::uint32_t>(static_cast<std::int32_t>(value * 65536.0));
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A black drop shadow moved `distance` px to the right, blurred `blur` px.
Filter dropShadow(double distance, double blur, std::uint8_t passes, bool hideObject = false) {
    Filter f;
    f.kind = FilterKind::DropShadow;
    f.data = {0, 0, 0, 255};
    putFixed16(f.data, blur);
    putFixed16(f.data, blur);
    putFixed16(f.data, 0.0);      // angle
    putFixed16(f.data, distance); // distance
    f.data.push_back(0);          // strength 1.0
    f.data.push_back(1);
    f.data.push_back(static_cast<std::uint8_t>((hideObject ? 0 : 0x20) | passes));
    return f;
}

Filter blur(double size, std::uint8_t passes) {
    Filter f;
    f.kind = FilterKind::Blur;
    putFixed16(f.data, size);
    putFixed16(f.data, size);
    f.data.push_back(static_cast<std::uint8_t>(passes << 3));
    return f;
}

Surface rendered(std::vector<Filter> filters, int size = 100) {
    PlaceObject place = placeNew(1, kSprite);
    place.matrix = Matrix::translate(40 * kTwipsPerPixel, 40 * kTwipsPerPixel);
    place.filters = std::move(filters);
    auto m = movie({frame({place})});
    m->backgroundColor = Rgba{255, 255, 255, 255};
    m->characters.insert_or_assign(kBox, box(20 * kTwipsPerPixel));
    addSprite(*m, kSprite, {frame({placeNew(1, kBox)})});
    Player player;
    player.setLogSink({});
    player.setAutoStart(true);
    EXPECT_TRUE(player.loadMovie(std::move(m)));
    player.advance(100ms);
    Surface surface(size, size);
    player.render(surface, ScaleMode::ShowAll, Quality::High);
    return surface;
}

TEST(FilteredStage, DropShadowLandsBesideTheObjectAndUnderIt) {
    const Surface s = rendered({dropShadow(10, 0, 1)});
    EXPECT_EQ(s.at(35, 50), kWhite);
    EXPECT_EQ(s.at(45, 50), kBlue);
    EXPECT_EQ(s.at(55, 50), kBlue);  // the object covers its own shadow
    EXPECT_EQ(s.at(65, 50), kBlack); // the shadow past the object's right edge
    EXPECT_EQ(s.at(75, 50), kWhite);
}

TEST(FilteredStage, HiddenObjectLeavesItsShadowAlone) {
    const Surface s = rendered({dropShadow(10, 0, 1, true)});
    EXPECT_EQ(s.at(45, 50), kWhite);
    EXPECT_EQ(s.at(55, 50), kBlack);
    EXPECT_EQ(s.at(65, 50), kBlack);
}

TEST(FilteredStage, BlurSpreadsPastTheBoundsAndScalesWithTheStage) {
    const Surface small = rendered({blur(9, 1)});
    EXPECT_NE(small.at(37, 50), kWhite); // within the blur's reach
    EXPECT_EQ(small.at(33, 50), kWhite); // beyond it
    EXPECT_EQ(small.at(50, 50), kBlue);
    // The same movie on a stage twice as big: the blur reaches twice as far.
    const Surface big = rendered({blur(9, 1)}, 200);
    EXPECT_NE(big.at(73, 100), kWhite);
    EXPECT_EQ(big.at(69, 100), kWhite);
}

TEST(FilteredStage, OutsizedFiltersAreDrawnWithoutHarm) {
    std::vector<Filter> many(255, blur(2, 1));
    many.push_back(blur(30000, 31));
    const Surface s = rendered(std::move(many));
    EXPECT_EQ(s.width, 100);
    EXPECT_NE(s.at(50, 50), kBlue); // spread thin
}

} // namespace
} // namespace swf::test
