/*
 * Paints a captioned panel from its bevel, border and alignment settings. The setters store a
 * value and invalidate the control, and Paint later turns the stored values into frames, a
 * background and text, with BevelColors and AlignmentFlag translating the enums.
 */
#include "platform/Panel.h"

#include "platform/Canvas.h"

// Only bvLowered puts the shadow on top; the other values get the raised look, so callers test for
// bvNone themselves, as Paint does.
void BevelColors(TBevelCut bevel, TColor& top, TColor& bottom) {
    top = bevel == bvLowered ? clBtnShadow : clBtnHighlight;
    bottom = bevel == bvLowered ? clBtnHighlight : clBtnShadow;
}

UINT AlignmentFlag(TAlignment alignment) {
    switch (alignment) {
    case taLeftJustify:
        return DT_LEFT;
    case taRightJustify:
        return DT_RIGHT;
    case taCenter:
        return DT_CENTER;
    }
    return DT_CENTER;
}

TCustomPanel::TCustomPanel(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 41);
}

void TCustomPanel::SetBevelOuter(TBevelCut bevel) {
    if (bevel != bevelOuter_) {
        bevelOuter_ = bevel;
        Invalidate();
    }
}

void TCustomPanel::SetBevelInner(TBevelCut bevel) {
    if (bevel != bevelInner_) {
        bevelInner_ = bevel;
        Invalidate();
    }
}

void TCustomPanel::SetBevelWidth(int width) {
    if (width != bevelWidth_) {
        bevelWidth_ = width;
        Invalidate();
    }
}

void TCustomPanel::SetBorderWidth(int width) {
    if (width != borderWidth_) {
        borderWidth_ = width;
        Invalidate();
    }
}

void TCustomPanel::SetAlignment(TAlignment alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        Invalidate();
    }
}

void TCustomPanel::SetCaption(const std::string& caption) {
    // Unlike the other setters, this one invalidates even when the value is unchanged.
    TWinControl::SetCaption(caption);
    Invalidate();
}

void TCustomPanel::Paint() {
    TCanvas& canvas = *Canvas();
    TRect rect = ClientRect();
    TColor top = clBtnHighlight;
    TColor bottom = clBtnShadow;
    if (bevelOuter_ != bvNone) {
        BevelColors(bevelOuter_, top, bottom);
        Frame3D(&canvas, rect, top, bottom, bevelWidth_);
    }
    // The border is framed in the panel's own colour, so it reads as a plain gap between the two
    // bevels.
    Frame3D(&canvas, rect, Color(), Color(), borderWidth_);
    if (bevelInner_ != bvNone) {
        BevelColors(bevelInner_, top, bottom);
        Frame3D(&canvas, rect, top, bottom, bevelWidth_);
    }
    canvas.Brush().Color = Color();
    canvas.Brush().Style = bsSolid;
    // The fill has to come before the text, which it would otherwise cover.
    canvas.FillRect(rect);
    canvas.Brush().Style = bsClear;
    canvas.Font().Assign(Font());
    canvas.DrawText(Caption(), -1, rect,
                    DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER | AlignmentFlag(alignment_));
}
