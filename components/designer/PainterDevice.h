#pragma once

// A canvas device over a QPainter, so model controls paint into Qt widgets.

#include "platform/Backend.h"

#include <QPainter>

namespace glimmer::designer {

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

  private:
    QPainter& painter_;
    TSize size_;
};

// The Qt font a model font describes.
QFont ToQFont(const TFont& font);

} // namespace glimmer::designer
