/*
 * Turns drawing calls into operations on the CanvasDevice of the paint in progress, using the
 * canvas's own font, brush, pen and pen position. Callers set those first; colours are converted
 * to ARGB at each call. Without a device nothing is drawn, but text can still be measured through
 * the backend, so layout works outside a paint. DrawText splits the text into lines, expands tabs
 * and measures, then places and draws line by line.
 */
#include "platform/Canvas.h"

#include "platform/Picture.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kTabCells = 8;

// Cuts at each '\n' and drops one '\r' before it, so "a\r\nb" gives "a" and "b". Empty text gives
// one empty line, and a trailing newline adds one. The views point into `text`, which must outlive
// them.
std::vector<std::string_view> SplitLines(std::string_view text, bool singleLine) {
    std::vector<std::string_view> lines;
    if (singleLine) {
        lines.push_back(text);
        return lines;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

} // namespace

void TCanvas::FillRect(const TRect& rect) {
    if (device_ != nullptr && brush_.Style != bsClear) {
        device_->FillRect(rect, ColorToArgb(brush_.Color));
    }
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    FillRect(Rect(left, top, right, bottom));
    // Right and bottom are exclusive, so the outline runs on the last pixels inside: Rectangle(0,
    // 0, 10, 5) has its far corner at (9, 4). Returning to the start closes it, as DrawLine omits
    // end points.
    const TPoint corners[] = {
        {left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}, {left, top}};
    Polyline(corners, 5);
}

void TCanvas::LineTo(int x, int y) {
    const TPoint to{x, y};
    if (device_ != nullptr && pen_.Style != psClear) {
        device_->DrawLine(penPos_, to, ColorToArgb(pen_.Color));
    }
    // The position moves even when nothing is drawn, so a later segment still starts where this
    // one ended.
    penPos_ = to;
}

void TCanvas::Polyline(const TPoint* points, int count) {
    if (count <= 0) {
        return;
    }
    MoveTo(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) {
        LineTo(points[i].x, points[i].y);
    }
}

TSize TCanvas::TextExtent(const std::string& text) const {
    return device_ != nullptr ? device_->TextExtent(text, font_) : backend_.TextExtent(text, font_);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    if (device_ == nullptr) {
        return;
    }
    if (brush_.Style != bsClear) {
        const TSize size = TextExtent(text);
        device_->FillRect(Rect(x, y, x + size.cx, y + size.cy), ColorToArgb(brush_.Color));
    }
    device_->DrawText(TPoint{x, y}, text, font_, ColorToArgb(font_.Color()));
    penPos_ = TPoint{x + TextExtent(text).cx, y};
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic* graphic) {
    if (device_ != nullptr && graphic != nullptr && !graphic->Empty()) {
        device_->DrawImage(rect, graphic->Pixels());
    }
}

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
    if (graphic != nullptr) {
        StretchDraw(Rect(x, y, x + graphic->Width(), y + graphic->Height()), graphic);
    }
}

void TCanvas::DrawImage(const TRect& rect, const PixelsView& image) {
    if (device_ != nullptr && !image.empty()) {
        device_->DrawImage(rect, image);
    }
}

std::string TCanvas::ExpandTabs(std::string_view line, UINT flags) const {
    std::string expanded;
    for (char c : line) {
        if (c == '\t' && (flags & DT_EXPANDTABS) != 0) {
            // Pads to the next multiple of 8: after "ab" it adds 6 spaces, after 8 characters a
            // full 8.
            expanded.append(kTabCells - expanded.size() % kTabCells, ' ');
        } else {
            expanded.push_back(c);
        }
    }
    return expanded;
}

int TCanvas::DrawText(std::string_view text, int length, TRect& rect, UINT flags) {
    if (length >= 0) {
        text = text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(length)));
    }
    const bool singleLine = (flags & DT_SINGLELINE) != 0;
    std::vector<std::string> lines;
    for (std::string_view line : SplitLines(text, singleLine)) {
        lines.push_back(ExpandTabs(line, flags));
    }
    // One height serves all lines, so an empty line takes as much room as a full one.
    const int lineHeight = TextExtent("W").cy;
    const int totalHeight = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    for (const auto& line : lines) {
        widest = std::max(widest, TextExtent(line).cx);
    }
    // Measuring only: Left and Top stay as they are, and because this comes before the device
    // check it works outside a paint.
    if ((flags & DT_CALCRECT) != 0) {
        rect.Right = rect.Left + widest;
        rect.Bottom = rect.Top + totalHeight;
        return totalHeight;
    }
    if (device_ == nullptr) {
        return totalHeight;
    }
    // Vertical placement applies to a single line only, as in Windows.
    int y = rect.Top;
    if (singleLine && (flags & DT_VCENTER) != 0) {
        // With a rectangle 20 high and a line height of 14 the text starts 3 below Top; a line
        // taller than the rectangle starts above it.
        y = rect.Top + (rect.Height() - lineHeight) / 2;
    } else if (singleLine && (flags & DT_BOTTOM) != 0) {
        y = rect.Bottom - lineHeight;
    }
    const TSize deviceSize = device_->Size();
    if ((flags & DT_NOCLIP) == 0) {
        device_->SetClip(rect);
    }
    for (const auto& line : lines) {
        const int width = TextExtent(line).cx;
        int x = rect.Left;
        if ((flags & DT_CENTER) != 0) {
            x = rect.Left + (rect.Width() - width) / 2;
        } else if ((flags & DT_RIGHT) != 0) {
            x = rect.Right - width;
        }
        if (brush_.Style != bsClear) {
            device_->FillRect(Rect(x, y, x + width, y + lineHeight), ColorToArgb(brush_.Color));
        }
        device_->DrawText(TPoint{x, y}, line, font_, ColorToArgb(font_.Color()));
        y += lineHeight;
    }
    // The clip goes back to the whole device, so drawing after this call is not cut to `rect`.
    device_->SetClip(Rect(0, 0, deviceSize.cx, deviceSize.cy));
    return totalHeight;
}

void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
    glimmer::CanvasDevice* device = canvas->Device();
    const std::uint32_t top = ColorToArgb(topColor);
    const std::uint32_t bottom = ColorToArgb(bottomColor);
    for (int ring = 0; ring < width; ++ring) {
        if (device != nullptr && rect.Width() > 0 && rect.Height() > 0) {
            const int right = rect.Right - 1;
            const int lowest = rect.Bottom - 1;
            // Left column with the bottom-left corner, top row without the top-right one.
            device->FillRect(Rect(rect.Left, rect.Top, rect.Left + 1, rect.Bottom), top);
            device->FillRect(Rect(rect.Left, rect.Top, right, rect.Top + 1), top);
            // Right column with the top-right corner, bottom row without the bottom-left one.
            device->FillRect(Rect(right, rect.Top, rect.Right, rect.Bottom), bottom);
            device->FillRect(Rect(rect.Left + 1, lowest, rect.Right, rect.Bottom), bottom);
        }
        // Shrinks even without a device or room to paint, so the caller gets the same inner
        // rectangle either way: (0, 0, 10, 10) with width 2 ends as (2, 2, 8, 8).
        rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    }
}

// An HDC here is a TCanvas pointer, so the call goes straight to TCanvas::DrawText, and
// DT_CALCRECT changes the caller's rectangle. A null argument gives 0.
int DrawTextA(HDC dc, const char* text, int length, TRect* rect, UINT flags) {
    if (dc == nullptr || text == nullptr || rect == nullptr) {
        return 0;
    }
    return dc->DrawText(text, length, *rect, flags);
}
