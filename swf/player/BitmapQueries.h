#pragma once
// Bitmap operations that test pixels: threshold, compare, getColorBoundsRect
// and hitTest.

#include "swf/player/ScriptBitmap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace swf {

enum class ThresholdTest { Less, LessOrEqual, Greater, GreaterOrEqual, Equal, NotEqual };

// The test an operation string names ("<", "<=", ">", ">=", "==", "!=").
std::optional<ThresholdTest> thresholdTestNamed(std::string_view name);

struct ThresholdSettings {
    ThresholdTest test = ThresholdTest::Equal;
    std::uint32_t threshold = 0;
    std::uint32_t color = 0;
    std::uint32_t mask = 0xFFFFFFFFu;
    bool copySource = false;
};

// Pixels of `from` whose straight colour, masked, passes the test against
// the masked threshold become `color` at `to`; the others are copied when
// asked. Returns how many passed.
std::uint32_t applyThreshold(ScriptBitmap& target, const ScriptBitmap& source, PixelRect from,
                             PixelPoint to, const ThresholdSettings& settings);

// Pixel by pixel difference of two bitmaps of the same size; null when they
// are the same.
std::shared_ptr<ScriptBitmap> differenceOf(const ScriptBitmap& a, const ScriptBitmap& b);

// The smallest rectangle holding every pixel whose colour & mask is (or,
// with findColor false, is not) `color`.
PixelRect colorBounds(const ScriptBitmap& bitmap, std::uint32_t mask, std::uint32_t color,
                      bool findColor);

// Whether the pixel's alpha reaches the threshold.
bool hitsPoint(const ScriptBitmap& bitmap, int x, int y, std::uint32_t alphaThreshold);
bool hitsRect(const ScriptBitmap& bitmap, PixelRect rect, std::uint32_t alphaThreshold);
// Whether both bitmaps, placed at their points, have a pixel over their
// thresholds in the same place.
bool hitsBitmap(const ScriptBitmap& bitmap, PixelPoint at, std::uint32_t threshold,
                const ScriptBitmap& other, PixelPoint otherAt, std::uint32_t otherThreshold);

} // namespace swf
