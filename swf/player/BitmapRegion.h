#pragma once
// Clipping rectangles of pixels against bitmaps, in 64-bit arithmetic so
// that any rectangle a script gives (huge, negative) stays safe.

#include "swf/player/ScriptBitmap.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace swf {

// Pixels to copy: a block of `width` x `height` read at (fromX, fromY) and
// written at (toX, toY), inside both bitmaps.
struct CopySpan {
    int fromX = 0;
    int fromY = 0;
    int toX = 0;
    int toY = 0;
    int width = 0;
    int height = 0;
};

// The part of `rect` inside a width x height bitmap; nothing when empty.
inline std::optional<PixelRect> clipRect(PixelRect rect, int width, int height) {
    const std::int64_t x0 = std::max<std::int64_t>(rect.x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(rect.y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{rect.x} + rect.width, width);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{rect.y} + rect.height, height);
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return PixelRect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                     static_cast<int>(y1 - y0)};
}

// `from` in a source of sourceWidth x sourceHeight copied to `to` in a
// target of targetWidth x targetHeight, cut to what both hold.
inline std::optional<CopySpan> clipCopy(PixelRect from, PixelPoint to, int sourceWidth,
                                        int sourceHeight, int targetWidth, int targetHeight) {
    const std::int64_t shiftX = std::int64_t{to.x} - from.x;
    const std::int64_t shiftY = std::int64_t{to.y} - from.y;
    const std::int64_t x0 = std::max<std::int64_t>({from.x, 0, -shiftX});
    const std::int64_t y0 = std::max<std::int64_t>({from.y, 0, -shiftY});
    const std::int64_t x1 = std::min<std::int64_t>(
        {std::int64_t{from.x} + from.width, sourceWidth, targetWidth - shiftX});
    const std::int64_t y1 = std::min<std::int64_t>(
        {std::int64_t{from.y} + from.height, sourceHeight, targetHeight - shiftY});
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return CopySpan{static_cast<int>(x0),          static_cast<int>(y0),
                    static_cast<int>(x0 + shiftX), static_cast<int>(y0 + shiftY),
                    static_cast<int>(x1 - x0),     static_cast<int>(y1 - y0)};
}

} // namespace swf
