#pragma once

// Value types of the drawing model: points, rectangles, colours, fonts and pixel images.

#include "platform/WinTypes.h"

#include <cstdint>
#include <functional>
#include <string>

struct TPoint {
    LONG x = 0;
    LONG y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Visits the pixels of a one-pixel line from `from` to `to` with plot(x, y),
// leaving out the end point as Windows does.
template <class PlotPixel> void ForEachLinePixel(TPoint from, TPoint to, PlotPixel plot) {
    const LONG dx = to.x > from.x ? to.x - from.x : from.x - to.x;
    const LONG dy = -(to.y > from.y ? to.y - from.y : from.y - to.y);
    const LONG stepX = from.x < to.x ? 1 : -1;
    const LONG stepY = from.y < to.y ? 1 : -1;
    LONG error = dx + dy;
    TPoint at = from;
    while (at != to) {
        plot(at.x, at.y);
        const LONG doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            at.x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            at.y += stepY;
        }
    }
}

struct TSize {
    LONG cx = 0;
    LONG cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// Left/top inclusive, right/bottom exclusive, as in Windows.
struct TRect {
    LONG Left = 0;
    LONG Top = 0;
    LONG Right = 0;
    LONG Bottom = 0;
    LONG Width() const { return Right - Left; }
    LONG Height() const { return Bottom - Top; }
    bool Contains(TPoint p) const {
        return p.x >= Left && p.x < Right && p.y >= Top && p.y < Bottom;
    }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(LONG left, LONG top, LONG right, LONG bottom) {
    return TRect{left, top, right, bottom};
}

// 0x00BBGGRR for plain colours; system colours carry the high bit and an index.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clScrollBar = static_cast<TColor>(0x80000000u);
inline constexpr TColor clWindow = static_cast<TColor>(0x80000005u);
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008u);
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000Fu);
inline constexpr TColor clBtnShadow = static_cast<TColor>(0x80000010u);
inline constexpr TColor clGrayText = static_cast<TColor>(0x80000011u);
inline constexpr TColor clBtnText = static_cast<TColor>(0x80000012u);
inline constexpr TColor clBtnHighlight = static_cast<TColor>(0x80000014u);

// Resolves system colours to the classic palette so every backend paints alike.
// Returns 0x00BBGGRR.
TColor ColorToRGB(TColor color);

// 0xAARRGGBB, opaque, from a TColor.
std::uint32_t ColorToArgb(TColor color);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE SHIFTJIS_CHARSET = 128;

// A font description; a negative height is the character height in pixels.
class TFont {
  public:
    const std::string& Name() const { return name_; }
    int Height() const { return height_; }
    // Point size at 96 pixels per inch.
    int Size() const;
    TColor Color() const { return color_; }
    TFontStyles Style() const { return style_; }
    BYTE Charset() const { return charset_; }
    // The character height in pixels, whatever sign Height has.
    int PixelHeight() const { return height_ < 0 ? -height_ : height_; }

    void SetName(const std::string& name);
    void SetHeight(int height);
    void SetSize(int points);
    void SetColor(TColor color);
    void SetStyle(TFontStyles style);
    void SetCharset(BYTE charset);
    // Copies the description (not the change handler).
    void Assign(const TFont& other);

    friend bool operator==(const TFont& a, const TFont& b) {
        return a.name_ == b.name_ && a.height_ == b.height_ && a.color_ == b.color_ &&
               a.style_ == b.style_ && a.charset_ == b.charset_;
    }

    // Runs after every change; the owning control mirrors it into its peer.
    std::function<void()> OnChange;

  private:
    void Changed();

    std::string name_ = "Sans";
    int height_ = -12;
    TColor color_ = clWindowText;
    TFontStyles style_ = 0;
    BYTE charset_ = DEFAULT_CHARSET;
};

// A read-only view of 32-bit pixels, 0xAARRGGBB premultiplied, rows of `stride` pixels.
struct PixelsView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
};
