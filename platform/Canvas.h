#pragma once

// TCanvas: drawing with a font, a brush and a pen through the backend's device.

#include "platform/Backend.h"
#include "platform/Graphics.h"

#include <string>
#include <string_view>

class TGraphic;
class TCanvas;

using HDC = TCanvas*;

enum TBrushStyle { bsSolid, bsClear };
enum TPenStyle { psSolid, psClear };

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
};

class TCanvas {
  public:
    explicit TCanvas(glimmer::Backend& backend) : backend_(backend) {}

    TFont& Font() { return font_; }
    TBrush& Brush() { return brush_; }
    TPen& Pen() { return pen_; }
    HDC Handle() { return this; }
    // The device of the paint in progress, or null outside Paint.
    glimmer::CanvasDevice* Device() const { return device_; }
    void SetDevice(glimmer::CanvasDevice* device) { device_ = device; }

    void FillRect(const TRect& rect);
    void Rectangle(int left, int top, int right, int bottom);
    void MoveTo(int x, int y) { penPos_ = TPoint{x, y}; }
    void LineTo(int x, int y);
    void Polyline(const TPoint* points, int count);
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const { return TextExtent(text).cx; }
    int TextHeight(const std::string& text) const { return TextExtent(text).cy; }
    TSize TextExtent(const std::string& text) const;
    // Draws the graphic scaled to the rectangle.
    void StretchDraw(const TRect& rect, const TGraphic* graphic);
    void Draw(int x, int y, const TGraphic* graphic);
    void DrawImage(const TRect& rect, const PixelsView& image);
    // Text laid out in `rect` by DT_ flags; a length of -1 means the whole string.
    // Returns the height of the text drawn.
    int DrawText(std::string_view text, int length, TRect& rect, UINT flags);

  private:
    std::string ExpandTabs(std::string_view line, UINT flags) const;

    glimmer::Backend& backend_;
    glimmer::CanvasDevice* device_ = nullptr;
    TFont font_;
    TBrush brush_;
    TPen pen_;
    TPoint penPos_;
};

// A three-dimensional frame: left and top edges in `topColor`, right and bottom in
// `bottomColor`, `width` rings of one pixel; `rect` shrinks by `width` on every side.
void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

int DrawTextA(HDC dc, const char* text, int length, TRect* rect, UINT flags);
