/*
 * Checks the exact pixels the button paints: its bevel rings, the stretched picture and the place
 * of the caption. Without a picture the reference is a TPanel of the same size and font; with one,
 * it is coordinates worked out by hand for a 60 x 30 face. Painting over kBackground reveals the
 * pixels the button leaves untouched, and BoundsOf(kInk) finds the caption because no picture or
 * frame uses that colour.
 */
#include "TkbtnFixture.h"
#include "platform/Panel.h"

namespace {

using glimmer::headless::Image;

TEST_F(TkbtnTest, StartsAsASmallRaisedCentredButtonWithoutPicture) {
    // The fixture has already resized its own button, so the defaults can only be seen on a new
    // one. The form owns it.
    auto* fresh = new TTkBtn(form);
    EXPECT_EQ(fresh->Width(), 75);
    EXPECT_EQ(fresh->Height(), 25);
    EXPECT_EQ(fresh->PictureImg()->Graphic(), nullptr);
    EXPECT_EQ(fresh->Alignment(), taCenter);
    EXPECT_EQ(fresh->BevelWidth(), 1);
    EXPECT_EQ(fresh->Color(), clBtnFace);
}

// The bevels and border belong to the button: they are not part of its public face.
template <class T>
concept SetsBevels = requires(T& control) {
    // These calls are tested from outside the class, so an inaccessible setter makes the concept
    // false just as a missing one does.
    control.SetBevelOuter(bvNone);
    control.SetBevelInner(bvNone);
    control.SetBorderWidth(0);
};
// Shows that the concept can hold at all; a misspelt setter name would otherwise make the negative
// check below pass for the wrong reason.
static_assert(SetsBevels<TPanel>);
static_assert(!SetsBevels<TTkBtn>);

TEST_F(TkbtnTest, WithoutPicturePaintsExactlyAsAPanel) {
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 60, 30);
    // Height and colour of the text must match too, or the pixel comparison would fail on the
    // captions.
    panel->Font().Assign(button->Font());
    for (const char* caption : {"", "OK", "Go\tgo"}) {
        button->SetCaption(caption);
        panel->SetCaption(caption);
        EXPECT_EQ(backend.Paint(*button, kBackground).pixels,
                  backend.Paint(*panel, kBackground).pixels)
            << caption;
    }
}

TEST_F(TkbtnTest, AnEmptyBitmapCountsAsNoPicture) {
    auto* panel = new TPanel(form);
    panel->SetBounds(0, 0, 60, 30);
    panel->Font().Assign(button->Font());
    TPicture empty;
    // Here a graphic exists but has no pixels, which is a different state from a picture whose
    // Graphic() is null.
    empty.SetGraphic(std::make_unique<TBitmap>());
    button->SetPictureImg(&empty);
    EXPECT_EQ(backend.Paint(*button, kBackground).pixels,
              backend.Paint(*panel, kBackground).pixels);
}

TEST_F(TkbtnTest, PictureFillsTheFaceUnderOnePixelBevel) {
    GiveFourColourPicture();
    const Image image = backend.Paint(*button, kBackground);
    const std::uint32_t light = ColorToArgb(clBtnHighlight);
    const std::uint32_t dark = ColorToArgb(clBtnShadow);
    struct Probe {
        int x, y;
        std::uint32_t expected;
        const char* where;
    };
    // The one-pixel bevel leaves x = 1 to 58 and y = 1 to 28 to the picture. The two mixed corners
    // fix which edge wins there: light at the bottom left, dark at the top right.
    const Probe probes[] = {
        {0, 0, light, "top-left corner"},
        {30, 0, light, "top edge"},
        {0, 15, light, "left edge"},
        {0, 29, light, "bottom-left corner"},
        {59, 0, dark, "top-right corner"},
        {59, 15, dark, "right edge"},
        {30, 29, dark, "bottom edge"},
        {1, 1, kRed, "picture's top-left"},
        {58, 1, kGreen, "picture's top-right"},
        {1, 28, kBlue, "picture's bottom-left"},
        {58, 28, kYellow, "picture's bottom-right"},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(image.At(p.x, p.y), p.expected) << p.where;
    }
}

TEST_F(TkbtnTest, PictureIsStretchedUnderTheFramesNotInsideThem) {
    GiveFourColourPicture();
    // Three rings cover columns 0 to 2 and 57 to 59, so x = 3 is the first picture column, x = 2
    // is still light and x = 57 is already dark.
    button->SetBevelWidth(3);
    const Image image = backend.Paint(*button, kBackground);
    // A 2 x 2 picture over 60 x 30: the colour changes at x = 30 and y = 15,
    // measured from the control's edge, not from inside the bevel.
    EXPECT_EQ(image.At(29, 3), kRed);
    EXPECT_EQ(image.At(30, 3), kGreen);
    EXPECT_EQ(image.At(3, 14), kRed);
    EXPECT_EQ(image.At(3, 15), kBlue);
    EXPECT_EQ(image.At(2, 10), ColorToArgb(clBtnHighlight)) << "third bevel ring";
    EXPECT_EQ(image.At(57, 10), ColorToArgb(clBtnShadow));
}

TEST_F(TkbtnTest, NoBackgroundIsFilledBehindThePicture) {
    TBitmap clear(1, 1, 0x00000000u);
    TPicture picture;
    picture.SetGraphic(clear.Clone());
    // White differs from kBackground, so a face filled before the picture is drawn would show up
    // in the probes below.
    button->SetColor(clWhite);
    button->SetPictureImg(&picture);
    button->SetCaption("X");
    const Image image = backend.Paint(*button, kBackground);
    EXPECT_EQ(image.At(3, 3), kBackground) << "a transparent picture shows what lay below";
    // A cell is 5 pixels wide with ink in the first four columns, so Left + 4 is the blank fifth
    // one. Filling the text's background would paint over it.
    const TRect text = image.BoundsOf(kInk);
    EXPECT_EQ(image.At(text.Left + 4, text.Top), kBackground)
        << "text without a background: the cell's blank column stays as it was";
}

// The expected rectangle is half-open: Right and Bottom lie one past the last inked pixel.
struct CaptionCase {
    const char* name;
    int height;
    int bevelWidth;
    TAlignment alignment;
    const char* caption;
    TRect expected; // where the caption's ink lands
};

// Centred text starts at (60 - 10) / 2 = 25 and its ink ends before 34, as the tenth column is
// blank. The top is (height - 10) / 2 rounded down, so 25 high gives 7 and 13 high gives 1.
// Justified text starts at the bevel: 1 or 4 on the left, 60 - 1 - 10 = 49 on the right. The tab
// moves K by 8 x 5 = 40 pixels to 41.
TEST_F(TkbtnTest, CaptionSitsOnTheHeightOfWByAlignment) {
    // 60 pixels wide; "OK" is 10 x 10 (two 5-pixel cells, the last column blank).
    const CaptionCase cases[] = {
        {"centre, 30 high", 30, 1, taCenter, "OK", Rect(25, 10, 34, 20)},
        {"centre, 25 high", 25, 1, taCenter, "OK", Rect(25, 7, 34, 17)},
        {"centre, 13 high", 13, 1, taCenter, "OK", Rect(25, 1, 34, 11)},
        {"centre, 80 high", 80, 1, taCenter, "OK", Rect(25, 35, 34, 45)},
        {"left inside the bevel", 30, 1, taLeftJustify, "OK", Rect(1, 10, 10, 20)},
        {"left inside a wide bevel", 30, 4, taLeftJustify, "OK", Rect(4, 10, 13, 20)},
        {"right inside the bevel", 30, 1, taRightJustify, "OK", Rect(49, 10, 58, 20)},
        {"tab expanded to 8 cells", 30, 1, taLeftJustify, "\tK", Rect(41, 10, 45, 20)},
    };
    GiveFourColourPicture();
    for (const CaptionCase& c : cases) {
        // Each case sets all four properties, so nothing is left over from the case before.
        button->SetHeight(c.height);
        button->SetBevelWidth(c.bevelWidth);
        button->SetAlignment(c.alignment);
        button->SetCaption(c.caption);
        EXPECT_EQ(backend.Paint(*button).BoundsOf(kInk), c.expected) << c.name;
    }
}

TEST_F(TkbtnTest, OnlyTheCaptionsFirstLineShows) {
    GiveFourColourPicture();
    // One cell starts at (60 - 5) / 2 = 27, rounded down, and its four ink columns end before 31.
    // A second line would have put ink below y = 20.
    button->SetCaption("A\nB");
    // Two centred lines of one cell; the line of W clips away the second.
    EXPECT_EQ(backend.Paint(*button).BoundsOf(kInk), Rect(27, 10, 31, 20));
}

// A picture of another kind than a bitmap: its own pixels, no TBitmap.
class TVectorPicture : public TGraphic {
  public:
    explicit TVectorPicture(std::uint32_t argb) : pixel_(argb) {}
    int Width() const override { return 1; }
    int Height() const override { return 1; }
    // Must be false, since a graphic that reports itself empty could be taken for no picture.
    bool Empty() const override { return false; }
    // The view points into this object, so it is valid only as long as the object lives.
    PixelsView Pixels() const override { return PixelsView{&pixel_, 1, 1, 1}; }
    std::unique_ptr<TGraphic> Clone() const override {
        // Copies keep the concrete type, which lets the test below tell them from a TBitmap.
        return std::make_unique<TVectorPicture>(pixel_);
    }
    // Overrides the base's loader and leaves the pixel alone, as the test never loads a file.
    void LoadFromFile(const std::string&) override {}

  private:
    std::uint32_t pixel_;
};

TEST_F(TkbtnTest, OtherGraphicsAreDrawnStretchedAndStayAsTheyWere) {
    TPicture picture;
    picture.SetGraphic(std::make_unique<TVectorPicture>(kGreen));
    button->SetPictureImg(&picture);
    // Taken after the assignment and before the paint, so the later comparison concerns painting
    // alone: drawing must not replace the graphic, for instance by a converted bitmap.
    const TGraphic* before = button->PictureImg()->Graphic();
    const Image image = backend.Paint(*button, kBackground);
    EXPECT_EQ(image.At(1, 1), kGreen);
    EXPECT_EQ(image.At(58, 28), kGreen);
    EXPECT_EQ(button->PictureImg()->Graphic(), before);
    EXPECT_NE(dynamic_cast<const TVectorPicture*>(button->PictureImg()->Graphic()), nullptr);
}

} // namespace
