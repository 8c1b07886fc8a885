#pragma once

// TTkBtn: a push button that shows a picture stretched over its whole face, its
// caption on top, and a raised bevel that sinks while the left mouse button is held.

#include "platform/Panel.h"
#include "platform/Picture.h"

class TTkBtn : public TCustomPanel {
  public:
    explicit TTkBtn(TComponent* owner);
    ~TTkBtn() override;

    glimmer::ControlKind Kind() const override { return glimmer::ControlKind::Custom; }

    // The owned picture. Loading straight into it does not repaint the button;
    // assigning through SetPictureImg does.
    TPicture* PictureImg() { return &picture_; }
    void SetPictureImg(TPicture* picture) { Set_Picture(picture); }
    // Copies `picture` (null empties the button's picture) and repaints.
    void Set_Picture(TPicture* picture);

  protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

  private:
    // The bevels and the border are the button's own look: users set neither.
    using TCustomPanel::BevelInner;
    using TCustomPanel::BevelOuter;
    using TCustomPanel::BorderWidth;
    using TCustomPanel::SetBevelInner;
    using TCustomPanel::SetBevelOuter;
    using TCustomPanel::SetBorderWidth;

    bool HasPicture() const;
    void DrawFrames(TCanvas& canvas, TRect& face);
    void DrawCaption(TCanvas& canvas, TRect face);

    TPicture picture_;
};

// Offers TTkBtn to form designers on the palette page "Samples".
void Register();
