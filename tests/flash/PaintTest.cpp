/*
 * Checks the pixels the control paints and the areas it asks to have repainted. Most tests paint
 * through the backend and look for the bounds of the fixture's red shape, which reveal scale and
 * position together. Two tests use a recording canvas instead, because they need the size of the
 * drawn picture and the rectangle it was meant for. The last test compares the peer's list of
 * invalidated rectangles before and after one frame.
 */
#include "FlashFixture.h"

#include <vector>

namespace {

using glimmer::headless::Image;

// Keeps the pictures a paint draws, at a chosen pixel ratio.
class PictureRecorder : public glimmer::CanvasDevice {
  public:
    struct Picture {
        TRect dest;
        Image image;
    };

    explicit PictureRecorder(double ratio) : ratio_(ratio) {}

    // The control's picture arrives through DrawImage, so the other drawing calls are ignored and
    // the measurements are empty.
    TSize Size() const override { return TSize{}; }
    void FillRect(const TRect&, std::uint32_t) override {}
    void DrawLine(TPoint, TPoint, std::uint32_t) override {}
    void DrawImage(const TRect& dest, const PixelsView& view) override {
        Image image(view.width, view.height, 0);
        for (int y = 0; y < view.height; ++y) {
            for (int x = 0; x < view.width; ++x) {
                // Rows in the view lie `stride` pixels apart and may be padded, while the kept
                // image is packed at `width`, so the two indexes differ.
                image.pixels[static_cast<std::size_t>(y) * view.width + x] =
                    view.pixels[static_cast<std::size_t>(y) * view.stride + x];
            }
        }
        pictures.push_back({dest, std::move(image)});
    }
    void DrawText(TPoint, std::string_view, const TFont&, std::uint32_t) override {}
    TSize TextExtent(std::string_view, const TFont&) const override { return TSize{}; }
    void SetClip(const TRect&) override {}
    double PixelRatio() const override { return ratio_; }

    std::vector<Picture> pictures;

  private:
    double ratio_;
};

// Paints the control once at `ratio`; the one picture it drew.
PictureRecorder::Picture PaintedPicture(TShockwaveFlash& flash, double ratio) {
    PictureRecorder device(ratio);
    flash.PaintOn(device);
    EXPECT_EQ(device.pictures.size(), 1u);
    // Returned by value, because the recorder and its pictures end with this function. The empty
    // picture lets a test fail on its checks instead of reading front() of an empty list.
    return device.pictures.empty() ? PictureRecorder::Picture{} : device.pictures.front();
}

// Pixels are 0xAARRGGBB, and all of these are opaque.
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// Handed to the backend's Paint and expected by no test, so it cannot pass for a colour the
// control drew.
constexpr std::uint32_t kGrey = 0xFF808080u;

TEST_F(FlashTest, PaintsTheStageCentredAndScaledToShowAll) {
    flash->SetMovie(WriteMovie("paint.swf"));
    // The 100 x 50 stage doubles to 200 x 100 and lies in rows 50 to 149.
    const Image image = backend.Paint(*flash, kGrey);
    // The 50-pixel square doubles to 100, and the 100-row stage is centred with (200 - 100) / 2 =
    // 50 rows above it.
    EXPECT_EQ(image.BoundsOf(kRed), Rect(0, 50, 100, 150));
    EXPECT_EQ(image.At(150, 100), kBlue);
    EXPECT_EQ(image.At(100, 10), kBlue) << "outside the stage in the movie's own colour";
    EXPECT_EQ(image.At(100, 190), kBlue);
}

TEST_F(FlashTest, BlackBackgroundFillsOutsideTheStage) {
    // Zero is a real colour, black; -1 is the value that leaves the choice to the movie.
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
    // With no movie to supply a colour, -1 comes out white here.
    for (const Case& c : {Case{0, kBlack}, Case{-1, kWhite}, Case{0x00FF00, 0xFF00FF00u}}) {
        flash->SetBackgroundColor(c.backgroundColor);
        flash->SetMovie((Scratch() / "missing.swf").string());
        const Image image = backend.Paint(*flash, kGrey);
        EXPECT_EQ(image.BoundsOf(c.painted), Rect(0, 0, 200, 200)) << c.backgroundColor;
    }
}

TEST_F(FlashTest, AnEmptyControlWithTheMoviesBackgroundShowsItsEmptyColour) {
    flash->SetBackgroundColor(-1);
    // Used only where neither the background setting nor a movie gives a colour, so black replaces
    // the white seen with -1 above.
    flash->SetEmptyColor(0);
    flash->SetMovie((Scratch() / "missing.swf").string());
    EXPECT_EQ(backend.Paint(*flash, kGrey).BoundsOf(kBlack), Rect(0, 0, 200, 200));
    EXPECT_THROW(flash->SetEmptyColor(0x1000000), EOleError);
    EXPECT_EQ(flash->EmptyColor(), 0);
}

TEST_F(FlashTest, FollowsItsNewSizeAndQuality) {
    flash->SetMovie(WriteMovie("resize.swf"));
    backend.Paint(*flash, kGrey);
    // Loading and painting may already have asked for repaints, so only the increase counts.
    const int before = Invalidations();
    flash->SetBounds(0, 0, 100, 100);
    EXPECT_GT(Invalidations(), before);
    Image image = backend.Paint(*flash, kGrey);
    // At 100 x 100 the stage is shown at its own size, with (100 - 50) / 2 = 25 rows above it.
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
    // Each axis is stretched on its own: 200 / 100 = 2 across and 200 / 50 = 4 down, so the
    // 50-pixel square becomes 100 x 200.
    EXPECT_EQ(image.BoundsOf(kRed), Rect(0, 0, 100, 200));
}

TEST_F(FlashTest, AControlFarLargerThanItsFormRendersOnlyWhatShows) {
    // Without a border the whole 400 x 300 of the form is left for the control to show in.
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 400, 300);
    // Show all scales the 100 x 50 stage by 1000: the square's right edge lies
    // at x = 50000 of the control, 200 pixels into the form.
    flash->SetBounds(-49800, -40000, 100000, 80000);
    flash->SetMovie(WriteMovie("huge.swf"));
    const PictureRecorder::Picture picture = PaintedPicture(*flash, 1.0);
    // The rectangle is in the control's own coordinates: the form's corner lies at (49800, 40000)
    // of the control. The scaled stage covers rows 15000 to 65000, so the visible rows are all
    // inside it.
    EXPECT_EQ(picture.dest, Rect(49800, 40000, 50200, 40300));
    // The size is asserted so that the pixel checks below do not run on a smaller picture.
    ASSERT_EQ(picture.image.width, 400);
    ASSERT_EQ(picture.image.height, 300);
    EXPECT_EQ(picture.image.BoundsOf(kRed), Rect(0, 0, 200, 300));
    EXPECT_EQ(picture.image.At(200, 150), kBlue);
}

TEST_F(FlashTest, ADenseScreenGetsADevicePixelForEveryPixel) {
    flash->SetMovie(WriteMovie("dense.swf"));
    const PictureRecorder::Picture picture = PaintedPicture(*flash, 2.0);
    // The target keeps its logical size of 200 x 200, and only the picture doubles, so the red
    // square's bounds double as well.
    EXPECT_EQ(picture.dest, Rect(0, 0, 200, 200));
    ASSERT_EQ(picture.image.width, 400) << "rendered at the device's resolution, not scaled up";
    EXPECT_EQ(picture.image.BoundsOf(kRed), Rect(0, 100, 200, 300));
}

} // namespace

TEST_F(FlashTest, AFrameRepaintsOnlyWhereTheMovieChanged) {
    // A 10 x 10 red box on the 100 x 50 stage, moved 40 pixels right on frame 1.
    swf::MovieOptions options;
    options.width = 100;
    options.height = 50;
    options.frameRate = 10.0;
    swf::MovieWriter writer(options);
    writer.setBackground(kStageBlue);
    const std::uint16_t box =
        writer.defineShape(swf::solidRectangle(swf::Rect{0, 200, 0, 200}, kShapeRed));
    writer.place(box, 1).showFrame();
    swf::PlaceObject moved;
    moved.depth = 1;
    // Changes the object already at this depth instead of placing a second one, so the box leaves
    // its old spot.
    moved.move = true;
    moved.matrix = swf::Matrix::translate(40 * 20, 0);
    writer.place(moved).showFrame().showFrame();
    const std::filesystem::path path = Scratch() / "moving.swf";
    ASSERT_TRUE(writer.writeFile(path));
    flash->SetMovie(path.string());
    EXPECT_EQ(backend.Paint(*flash, kGrey).BoundsOf(kRed), Rect(0, 50, 20, 70));

    // Remembers how many rectangles came from loading and painting, so the loop below looks only
    // at those the new frame added.
    const std::size_t asked = backend.PeerOf(*flash)->invalidatedRects.size();
    RunUntil(100);
    const std::vector<TRect>& rects = backend.PeerOf(*flash)->invalidatedRects;
    ASSERT_GT(rects.size(), asked) << "the frame asked for a repaint of its changes";
    // Starts inside out, so the first rectangle replaces every edge: min(200, Left) and max(0,
    // Right).
    TRect all{200, 200, 0, 0};
    for (std::size_t i = asked; i < rects.size(); ++i) {
        all = Rect(std::min(all.Left, rects[i].Left), std::min(all.Top, rects[i].Top),
                   std::max(all.Right, rects[i].Right), std::max(all.Bottom, rects[i].Bottom));
    }
    // Where the box was and where it is, and little else.
    EXPECT_LE(all.Left, 0);
    // Doubled, the box moves from x 0-20 to 80-100 in rows 50 to 70. One rectangle around both is
    // 100 x 20 = 2000 pixels, well under the limit of 10000.
    EXPECT_GE(all.Right, 100);
    EXPECT_LE(all.Top, 50);
    EXPECT_GE(all.Bottom, 70);
    EXPECT_LT(all.Width() * all.Height(), 200 * 200 / 4);
    EXPECT_EQ(backend.Paint(*flash, kGrey).BoundsOf(kRed), Rect(80, 50, 100, 70));
}
