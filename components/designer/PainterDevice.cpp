/*
 * Carries out the canvas calls of model controls on a QPainter that the caller owns and must keep
 * alive. Each call converts its rectangle, UTF-8 text or font to the Qt type first. Drawing and
 * measuring text both go through ToQFont, so they use the same font. The pen, font and clip set by
 * a call stay on the painter afterwards.
 */
#include "components/designer/PainterDevice.h"

#include <QFontMetrics>
#include <QImage>

namespace glimmer::designer {

namespace {

QRect ToQRect(const TRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QFont ToQFont(const TFont& font) {
    QFont qfont(QString::fromStdString(font.Name()));
    // Qt refuses pixel sizes of 0 or less, so a height of 0 becomes 1.
    qfont.setPixelSize(std::max(font.PixelHeight(), 1));
    qfont.setBold((font.Style() & fsBold) != 0);
    qfont.setItalic((font.Style() & fsItalic) != 0);
    qfont.setUnderline((font.Style() & fsUnderline) != 0);
    qfont.setStrikeOut((font.Style() & fsStrikeOut) != 0);
    return qfont;
}

PainterDevice::PainterDevice(QPainter& painter, TSize size) : painter_(painter), size_(size) {}

void PainterDevice::FillRect(const TRect& rect, std::uint32_t argb) {
    painter_.fillRect(ToQRect(rect), QColor::fromRgba(argb));
}

void PainterDevice::DrawLine(TPoint from, TPoint to, std::uint32_t argb) {
    // Qt would plot a single point for a line with equal ends; here it draws nothing.
    if (from == to) {
        return;
    }
    painter_.setPen(QColor::fromRgba(argb));
    painter_.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

void PainterDevice::DrawImage(const TRect& dest, const PixelsView& image) {
    if (image.empty()) {
        return;
    }
    // The QImage wraps the caller's pixels without copying them. The stride counts 4-byte pixels,
    // so 100 becomes 400 bytes a line.
    const QImage view(reinterpret_cast<const uchar*>(image.pixels), image.width, image.height,
                      static_cast<qsizetype>(image.stride) * 4,
                      QImage::Format_ARGB32_Premultiplied);
    painter_.drawImage(ToQRect(dest), view);
}

void PainterDevice::DrawText(TPoint origin, std::string_view text, const TFont& font,
                             std::uint32_t argb) {
    const QFont qfont = ToQFont(font);
    painter_.setFont(qfont);
    painter_.setPen(QColor::fromRgba(argb));
    // Qt places text by its baseline, but `origin` is the top: with y 10 and an ascent of 12 the
    // baseline is 22.
    painter_.drawText(QPoint(origin.x, origin.y + QFontMetrics(qfont).ascent()), ToQString(text));
}

TSize PainterDevice::TextExtent(std::string_view text, const TFont& font) const {
    const QFontMetrics metrics(ToQFont(font));
    return TSize{metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void PainterDevice::SetClip(const TRect& rect) {
    // Replaces the clip set before instead of intersecting with it.
    painter_.setClipRect(ToQRect(rect));
}

} // namespace glimmer::designer
