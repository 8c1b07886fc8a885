#include "FlashFixture.h"

namespace {

using glimmer::headless::Image;

constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kGrey = 0xFF808080u;

TEST_F(FlashTest, PaintsTheStageCentredAndScaledToShowAll) {
    flash->SetMovie(WriteMovie("paint.swf"));
    // The 100 x 50 stage doubles to 200 x 100 and lies in rows 50 to 149.
    const Image image = backend.Paint(*flash, kGrey);
    EXPECT_EQ(image.BoundsOf(kRed), Rect(0, 50, 100, 150));
    EXPECT_EQ(image.At(150, 100), kBlue);
    EXPECT_EQ(image.At(100, 10), kBlue) << "outside the stage in the movie's own colour";
    EXPECT_EQ(image.At(100, 190), kBlue);
}

TEST_F(FlashTest, BlackBackgroundFillsOutsideTheStage) {
    flash->SetBackgroundColor(0);
    flash->SetMovie(WriteMovie("black.swf"));
    const Image image = backend.Paint(*flash, kGrey);
    EXPECT_EQ(image.At(100, 10), kBlack);
    EXPECT_EQ(image.At(150, 100), kBlue);
}

TEST_F(FlashTest, PaintsAnEmptyControlInItsBackgroundColour) {
    struct Case {
        int backgroundColor;
        std::uint32_t painted;
    };
    for (const Case& c : {Case{0, kBlack}, Case{-1, kWhite}, Case{0x00FF00, 0xFF00FF00u}}) {
        flash->SetBackgroundColor(c.backgroundColor);
        flash->SetMovie((Scratch() / "missing.swf").string());
        const Image image = backend.Paint(*flash, kGrey);
        EXPECT_EQ(image.BoundsOf(c.painted), Rect(0, 0, 200, 200)) << c.backgroundColor;
    }
}

TEST_F(FlashTest, AnEmptyControlWithTheMoviesBackgroundShowsItsEmptyColour) {
    flash->SetBackgroundColor(-1);
    flash->SetEmptyColor(0);
    flash->SetMovie((Scratch() / "missing.swf").string());
    EXPECT_EQ(backend.Paint(*flash, kGrey).BoundsOf(kBlack), Rect(0, 0, 200, 200));
    EXPECT_THROW(flash->SetEmptyColor(0x1000000), EOleError);
    EXPECT_EQ(flash->EmptyColor(), 0);
}

TEST_F(FlashTest, FollowsItsNewSizeAndQuality) {
    flash->SetMovie(WriteMovie("resize.swf"));
    backend.Paint(*flash, kGrey);
    const int before = Invalidations();
    flash->SetBounds(0, 0, 100, 100);
    EXPECT_GT(Invalidations(), before);
    Image image = backend.Paint(*flash, kGrey);
    EXPECT_EQ(image.BoundsOf(kRed), Rect(0, 25, 50, 75));
    flash->SetQuality(0);
    image = backend.Paint(*flash, kGrey);
    EXPECT_EQ(image.BoundsOf(kRed), Rect(0, 25, 50, 75))
        << "a square edge looks alike at low quality";
}

TEST_F(FlashTest, OtherScaleModesFitTheStageTheirWay) {
    flash->SetScale("ExactFit");
    flash->SetMovie(WriteMovie("fit.swf"));
    const Image image = backend.Paint(*flash, kGrey);
    EXPECT_EQ(image.BoundsOf(kRed), Rect(0, 0, 100, 200));
}

} // namespace
