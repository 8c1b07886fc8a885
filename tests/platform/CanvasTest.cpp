/*
 * Paints controls into an in-memory image and checks single pixels or the bounds of a colour. The
 * fixture places a 100 x 40 panel on a form, and most tests give that panel a paint routine that
 * backend.Paint runs through the overridden Paint method. Results measured inside such a routine
 * go to locals captured by reference, so they are valid only after backend.Paint has returned. The
 * last two tests cover copying a picture and passing invalidation on to the peer.
 */
#include "platform/Canvas.h"

#include "HeadlessFixture.h"
#include "platform/Form.h"
#include "platform/Panel.h"
#include "platform/Picture.h"
#include "platform/headless/ImageDevice.h"

namespace {

using glimmer::headless::Image;
using glimmer::headless::ImageDevice;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

// A panel that draws with a test's own paint routine.
class TProbePanel : public TCustomPanel {
  public:
    using TCustomPanel::TCustomPanel;
    // While this is empty, the panel paints itself in the ordinary way, which the bevel and
    // caption tests rely on.
    std::function<void(TCanvas&, const TRect&)> paint;

  protected:
    void Paint() override {
        if (paint) {
            paint(*Canvas(), ClientRect());
        } else {
            TCustomPanel::Paint();
        }
    }
};

class CanvasTest : public HeadlessTest {
  protected:
    // Runs after the member initialisers below, so form and panel both exist here.
    CanvasTest() {
        panel->SetParent(form);
        panel->SetBounds(0, 0, 100, 40);
        panel->Font().SetHeight(-10); // 5 x 10 cells in the built-in font
    }
    // Must stay declared before panel, because members are initialised in declaration order and
    // panel takes form as its owner.
    TForm* form = TForm::Create<TForm>(Application);
    TProbePanel* panel = new TProbePanel(form);
};

TEST_F(CanvasTest, PanelPaintsBevelBackgroundAndCentredCaption) {
    panel->SetColor(clWhite);
    panel->Font().SetColor(clRed);
    panel->SetCaption("OK");
    const Image image = backend.Paint(*panel);
    EXPECT_EQ(image.At(0, 0), ColorToArgb(clBtnHighlight)) << "raised: light top-left";
    EXPECT_EQ(image.At(99, 39), ColorToArgb(clBtnShadow)) << "dark bottom-right";
    EXPECT_EQ(image.At(99, 0), ColorToArgb(clBtnShadow)) << "top-right corner belongs to the right";
    EXPECT_EQ(image.At(0, 39), ColorToArgb(clBtnHighlight)) << "bottom-left to the left";
    // Row 2 lies inside the one-pixel bevel and above the caption, which starts at row 15, so only
    // the background can show here.
    EXPECT_EQ(image.At(50, 2), kWhite) << "background in Color";
    // Two 5-pixel cells centred in the 98 x 38 inside of the bevel.
    const TRect text = image.BoundsOf(ColorToArgb(clRed));
    // Works out to 1 + 44 = 45, and the top below to 1 + 14 = 15.
    EXPECT_EQ(text.Left, 1 + (98 - 10) / 2);
    EXPECT_EQ(text.Top, 1 + (38 - 10) / 2);
    EXPECT_EQ(text.Height(), 10);
}

TEST_F(CanvasTest, LoweredBevelSwapsTheColours) {
    panel->SetBevelOuter(bvLowered);
    const Image image = backend.Paint(*panel);
    EXPECT_EQ(image.At(0, 0), ColorToArgb(clBtnShadow));
    EXPECT_EQ(image.At(99, 39), ColorToArgb(clBtnHighlight));
}

TEST_F(CanvasTest, Frame3DShrinksTheRectanglePerRing) {
    TRect inner;
    panel->paint = [&](TCanvas& canvas, const TRect& client) {
        inner = client;
        // Frame3D changes the rectangle it is given: three rings take 3 from each side, so (0, 0,
        // 100, 40) becomes (3, 3, 97, 37).
        Frame3D(&canvas, inner, clWhite, clBlack, 3);
    };
    // The fill is a colour that the frame doesn't use, so untouched pixels can be told from drawn
    // ones.
    const Image image = backend.Paint(*panel, 0xFF123456u);
    EXPECT_EQ(inner, Rect(3, 3, 97, 37));
    EXPECT_EQ(image.At(2, 20), kWhite);
    // Right is exclusive: column 97 is the innermost ring, and 96 is the last column inside.
    EXPECT_EQ(image.At(97, 20), kBlack);
    EXPECT_EQ(image.At(3, 20), 0xFF123456u) << "inside the rings is untouched";
}

// One set of DrawText flags with the expected left and top of the drawn text.
struct DrawTextCase {
    const char* name;
    UINT flags;
    int left;
    int top;
};

TEST_F(CanvasTest, DrawTextPlacesTextByFlags) {
    // "WW" is 10 x 10 in the rectangle (10, 5) - (90, 35).
    const DrawTextCase cases[] = {
        {"left top", DT_LEFT, 10, 5},
        {"centre", DT_CENTER, 10 + (80 - 10) / 2, 5},
        {"right", DT_RIGHT, 80, 5},
        {"vcentre needs single line", DT_VCENTER, 10, 5},
        {"single line vcentre", DT_SINGLELINE | DT_VCENTER, 10, 5 + (30 - 10) / 2},
        {"single line bottom", DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, 80, 25},
    };
    for (const DrawTextCase& c : cases) {
        // The routine holds c by reference, which is fine because Paint runs it within the same
        // pass of the loop.
        panel->paint = [&](TCanvas& canvas, const TRect&) {
            canvas.Brush().Style = bsClear;
            canvas.Font().SetColor(clBlue);
            TRect area = Rect(10, 5, 90, 35);
            DrawTextA(canvas.Handle(), "WW", -1, &area, c.flags);
        };
        const TRect text = backend.Paint(*panel, kWhite).BoundsOf(ColorToArgb(clBlue));
        EXPECT_EQ(text.Left, c.left) << c.name;
        EXPECT_EQ(text.Top, c.top) << c.name;
    }
}

TEST_F(CanvasTest, TextMetricsFollowTheFont) {
    TSize measured;
    panel->paint = [&](TCanvas& canvas, const TRect&) {
        canvas.Font().SetHeight(-12);
        // Cells at height 12 are 6 wide, so three characters measure 18.
        measured = TSize{canvas.TextWidth("abc"), canvas.TextHeight("W")};
    };
    backend.Paint(*panel);
    EXPECT_EQ(measured, (TSize{18, 12}));
}

TEST_F(CanvasTest, StretchDrawScalesABitmap) {
    TBitmap bitmap(2, 1);
    bitmap.SetPixel(0, 0, 0xFFFF0000u);
    bitmap.SetPixel(1, 0, 0xFF0000FFu);
    panel->paint = [&](TCanvas& canvas, const TRect& client) {
        // Stretching 2 pixels over 100 columns gives each one 50: columns 0 to 49 are red, 50 to
        // 99 blue.
        canvas.StretchDraw(client, &bitmap);
    };
    const Image image = backend.Paint(*panel);
    EXPECT_EQ(image.At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(image.At(49, 39), 0xFFFF0000u);
    EXPECT_EQ(image.At(50, 0), 0xFF0000FFu);
}

TEST_F(CanvasTest, PictureAssignCopiesTheGraphic) {
    TPicture source;
    source.SetGraphic(std::make_unique<TBitmap>(3, 2, 0xFF00FF00u));
    TPicture copy;
    int changes = 0;
    copy.OnChange = [&](TObject*) { ++changes; };
    // Assign makes a graphic of its own for the target and reports a single change.
    copy.Assign(&source);
    ASSERT_NE(copy.Graphic(), nullptr);
    EXPECT_NE(copy.Graphic(), source.Graphic());
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(changes, 1);
    // Changing the source afterwards proves that the two pictures share no pixels.
    source.Bitmap()->SetPixel(0, 0, kBlack);
    EXPECT_EQ(copy.Bitmap()->Pixel(0, 0), 0xFF00FF00u);
}

TEST_F(CanvasTest, InvalidatingReachesThePeer) {
    // Creates the peers first; the counter read below belongs to the panel's peer.
    form->HandleNeeded();
    const int before = backend.PeerOf(*panel)->invalidations;
    panel->SetBevelOuter(bvLowered);
    // Setting the same value again must not invalidate, so the count rises by one and not two.
    panel->SetBevelOuter(bvLowered);
    EXPECT_EQ(backend.PeerOf(*panel)->invalidations, before + 1);
}

} // namespace
