/*
 * Carries out canvas calls on a borrowed QPainter and measures text with Qt's font metrics.
 * Painting and measuring both derive their font through ToQFont, and TextExtent shares MeasureText
 * with layout done outside a paint, so sizes agree. The painter must outlive the device, which
 * holds only a reference to it.
 */
#include "platform/qt/PainterDevice.h"

#include "platform/qt/QtConversions.h"

#include <QFontMetrics>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace glimmer::qt {

PainterDevice::PainterDevice(QPainter& painter, TSize size) : painter_(painter), size_(size) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

void PainterDevice::FillRect(const TRect& rect, std::uint32_t argb) {
    painter_.fillRect(ToQRect(rect), ArgbToQColor(argb));
}

void PainterDevice::DrawLine(TPoint from, TPoint to, std::uint32_t argb) {
    // Windows leaves out the end point, which QPainter would draw: plot the pixels.
    std::vector<QPoint> pixels;
    ForEachLinePixel(from, to, [&](LONG x, LONG y) { pixels.emplace_back(x, y); });
    painter_.setPen(QPen(ArgbToQColor(argb), 0));
    painter_.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
}

void PainterDevice::DrawImage(const TRect& dest, const PixelsView& image) {
    if (image.empty()) {
        return;
    }
    // The QImage wraps the caller's pixels without copying them, so they must stay valid until the
    // draw returns. The stride counts pixels and Qt wants bytes: 100 becomes 400.
    const QImage view(reinterpret_cast<const uchar*>(image.pixels), image.width, image.height,
                      static_cast<qsizetype>(image.stride) * 4,
                      QImage::Format_ARGB32_Premultiplied);
    painter_.drawImage(ToQRect(dest), view);
}

void PainterDevice::DrawText(TPoint origin, std::string_view text, const TFont& font,
                             std::uint32_t argb) {
    const QFont qfont = ToQFont(font);
    painter_.setFont(qfont);
    painter_.setPen(ArgbToQColor(argb));
    const QFontMetrics metrics(qfont);
    // QPainter places text by its baseline, while the origin is the top of the line: y 10 with an
    // ascent of 12 draws at 22.
    painter_.drawText(QPoint(origin.x, origin.y + metrics.ascent()), ToQString(text));
}

TSize PainterDevice::TextExtent(std::string_view text, const TFont& font) const {
    return MeasureText(text, font);
}

void PainterDevice::SetClip(const TRect& rect) {
    // Replaces the previous clip rather than intersecting with it.
    painter_.setClipRect(ToQRect(rect));
}

double PainterDevice::PixelRatio() const {
    const QPaintDevice* device = painter_.device();
    return device != nullptr && device->devicePixelRatio() > 0 ? device->devicePixelRatio() : 1.0;
}

TSize MeasureText(std::string_view text, const TFont& font) {
    // Laid out as a label lays out its line: the rounded advance can fall a pixel
    // short of that and cut the last glyph off.
    const QFontMetrics metrics(ToQFont(font));
    const QRect laidOut =
        metrics.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextExpandTabs, ToQString(text));
    // The height is at least one font line, even for an empty text.
    return TSize{laidOut.width(), std::max(laidOut.height(), metrics.height())};
}

} // namespace glimmer::qt
