#pragma once

// The canvas device of one paint of a self-painting control: the model's drawing
// calls on a QPainter over the control's widget.

#include "platform/Backend.h"

#include <QPainter>

namespace glimmer::qt {

class PainterDevice : public CanvasDevice {
  public:
    PainterDevice(QPainter& painter, TSize size);

    TSize Size() const override { return size_; }
    void FillRect(const TRect& rect, std::uint32_t argb) override;
    void DrawLine(TPoint from, TPoint to, std::uint32_t argb) override;
    void DrawImage(const TRect& dest, const PixelsView& image) override;
    void DrawText(TPoint origin, std::string_view text, const TFont& font,
                  std::uint32_t argb) override;
    TSize TextExtent(std::string_view text, const TFont& font) const override;
    void SetClip(const TRect& rect) override;
    double PixelRatio() const override;

  private:
    QPainter& painter_;
    TSize size_;
};

// Text size in the font the peers use, for layout outside a paint.
TSize MeasureText(std::string_view text, const TFont& font);

} // namespace glimmer::qt
