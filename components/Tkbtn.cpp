#include "components/Tkbtn.h"

#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"

namespace {

constexpr int kDefaultWidth = 75;
constexpr int kDefaultHeight = 25;

} // namespace

TTkBtn::TTkBtn(TComponent* owner) : TCustomPanel(owner) {
    SetWidth(kDefaultWidth);
    SetHeight(kDefaultHeight);
}

TTkBtn::~TTkBtn() = default;

void TTkBtn::Set_Picture(TPicture* picture) {
    picture_.Assign(picture);
    Invalidate();
}

// An empty graphic would leave the face undrawn, so it looks like no picture.
bool TTkBtn::HasPicture() const {
    const TGraphic* graphic = picture_.Graphic();
    return graphic != nullptr && !graphic->Empty();
}

void TTkBtn::Paint() {
    if (!HasPicture()) {
        TCustomPanel::Paint();
        return;
    }
    TCanvas& canvas = *Canvas();
    TRect face = ClientRect();
    // Read the graphic as it is: asking the picture for a bitmap would replace an
    // icon or a vector picture with an empty bitmap.
    canvas.StretchDraw(face, picture_.Graphic());
    DrawFrames(canvas, face);
    DrawCaption(canvas, face);
}

// The frames lie over the edge of the picture; `face` shrinks to what they enclose.
void TTkBtn::DrawFrames(TCanvas& canvas, TRect& face) {
    TColor top = clBtnHighlight;
    TColor bottom = clBtnShadow;
    if (BevelOuter() != bvNone) {
        BevelColors(BevelOuter(), top, bottom);
        Frame3D(&canvas, face, top, bottom, BevelWidth());
    }
    Frame3D(&canvas, face, Color(), Color(), BorderWidth());
    if (BevelInner() != bvNone) {
        BevelColors(BevelInner(), top, bottom);
        Frame3D(&canvas, face, top, bottom, BevelWidth());
    }
}

// One line as high as "W", centred in the face; the picture shows through the text.
void TTkBtn::DrawCaption(TCanvas& canvas, TRect face) {
    canvas.Font().Assign(Font());
    canvas.Brush().Style = bsClear;
    const int lineHeight = canvas.TextHeight("W");
    face.Top = (face.Top + face.Bottom - lineHeight) / 2;
    face.Bottom = face.Top + lineHeight;
    DrawTextA(canvas.Handle(), Caption().c_str(), -1, &face,
              DT_EXPANDTABS | DT_VCENTER | AlignmentFlag(Alignment()));
}

void TTkBtn::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        SetBevelOuter(bvLowered);
    }
    TCustomPanel::MouseDown(button, shift, x, y);
}

void TTkBtn::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        SetBevelOuter(bvRaised);
    }
    TCustomPanel::MouseUp(button, shift, x, y);
}

void Register() {
    RegisterComponents<TTkBtn>("Samples", "TTkBtn");
}
