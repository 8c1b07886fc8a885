#pragma once

// TCustomPanel and TPanel: a self-painted surface with bevels, a border and a
// centred caption. Descendants override Paint and the mouse virtuals.

#include "platform/WinControl.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// The light and dark edge colours of a bevel, for panels and their descendants.
void BevelColors(TBevelCut bevel, TColor& top, TColor& bottom);
// The DrawText flag that places a caption by its alignment.
UINT AlignmentFlag(TAlignment alignment);

class TCustomPanel : public TWinControl {
  public:
    explicit TCustomPanel(TComponent* owner);
    glimmer::ControlKind Kind() const override { return glimmer::ControlKind::Panel; }

    TBevelCut BevelOuter() const { return bevelOuter_; }
    TBevelCut BevelInner() const { return bevelInner_; }
    int BevelWidth() const { return bevelWidth_; }
    int BorderWidth() const { return borderWidth_; }
    TAlignment Alignment() const { return alignment_; }
    void SetBevelOuter(TBevelCut bevel);
    void SetBevelInner(TBevelCut bevel);
    void SetBevelWidth(int width);
    void SetBorderWidth(int width);
    void SetAlignment(TAlignment alignment);
    void SetCaption(const std::string& caption) override;

  protected:
    // Bevels, background in Color and the caption centred on its line.
    void Paint() override;

  private:
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TAlignment alignment_ = taCenter;
};

class TPanel : public TCustomPanel {
  public:
    using TCustomPanel::TCustomPanel;
};
