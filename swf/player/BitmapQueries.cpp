/*
 * Tests and compares the pixels of bitmaps, and for the threshold operation also writes the
 * outcome into a target. Colour comparisons first turn stored pixels back with straightColor, so
 * masks and thresholds apply to straight ARGB, while the hit tests look at the stored alpha byte
 * alone. Operations that take a rectangle or a position clip first and treat an empty overlap as
 * no pixels, which keeps their loops inside the bitmaps.
 */
#include "swf/player/BitmapQueries.h"

#include "swf/player/BitmapRegion.h"

#include <algorithm>

namespace swf {

namespace {

// Compares whole unsigned 32-bit values, so under a full mask alpha, the top byte, weighs most:
// 0x80FFFFFF is less than 0xFF000000.
bool passes(ThresholdTest test, std::uint32_t value, std::uint32_t threshold) {
    switch (test) {
    case ThresholdTest::Less:
        return value < threshold;
    case ThresholdTest::LessOrEqual:
        return value <= threshold;
    case ThresholdTest::Greater:
        return value > threshold;
    case ThresholdTest::GreaterOrEqual:
        return value >= threshold;
    case ThresholdTest::Equal:
        return value == threshold;
    case ThresholdTest::NotEqual:
        return value != threshold;
    }
    return false;
}

std::uint32_t byteOf(std::uint32_t argb, int shift) {
    return (argb >> shift) & 0xFFu;
}

// Does no bounds check, so callers clip or call contains first. A threshold of 0 accepts every
// pixel, one above 255 none.
bool opaqueEnough(const ScriptBitmap& bitmap, int x, int y, std::uint32_t threshold) {
    return byteOf(bitmap.stored(x, y), 24) >= threshold;
}

} // namespace

std::optional<ThresholdTest> thresholdTestNamed(std::string_view name) {
    if (name == "<")
        return ThresholdTest::Less;
    if (name == "<=")
        return ThresholdTest::LessOrEqual;
    if (name == ">")
        return ThresholdTest::Greater;
    if (name == ">=")
        return ThresholdTest::GreaterOrEqual;
    if (name == "==")
        return ThresholdTest::Equal;
    if (name == "!=")
        return ThresholdTest::NotEqual;
    return std::nullopt;
}

std::uint32_t applyThreshold(ScriptBitmap& target, const ScriptBitmap& source, PixelRect from,
                             PixelPoint to, const ThresholdSettings& settings) {
    const auto span =
        clipCopy(from, to, source.width(), source.height(), target.width(), target.height());
    if (!span)
        return 0;
    // Reads come from a copy because source and target may be the same bitmap; with overlapping
    // areas, pixels already replaced would otherwise be tested again.
    const Bitmap snapshot = source.image();
    // Masked like the pixels, so bits outside the mask count on neither side: mask 0x00FF0000
    // reduces threshold 0x80123456 to 0x00120000.
    const std::uint32_t threshold = settings.threshold & settings.mask;
    const std::uint32_t replacement = storeColor(settings.color, target.transparent());
    std::uint32_t count = 0;
    for (int row = 0; row < span->height; ++row) {
        for (int column = 0; column < span->width; ++column) {
            const std::uint32_t incoming = snapshot.at(span->fromX + column, span->fromY + row);
            const int dx = span->toX + column;
            const int dy = span->toY + row;
            // A pixel that fails leaves the target as it was unless copySource is set, and is not
            // counted either way.
            if (passes(settings.test, straightColor(incoming) & settings.mask, threshold)) {
                target.store(dx, dy, replacement);
                ++count;
            } else if (settings.copySource) {
                // Converted to straight and back because the two bitmaps may differ in
                // transparency.
                target.store(dx, dy, storeColor(straightColor(incoming), target.transparent()));
            }
        }
    }
    return count;
}

// The loops run over the size of `a` and read `b` at the same places, so the caller must have
// checked that the sizes match. Equal pixels stay at the initial 0.
std::shared_ptr<ScriptBitmap> differenceOf(const ScriptBitmap& a, const ScriptBitmap& b) {
    auto out = std::make_shared<ScriptBitmap>(a.width(), a.height(), true, 0u);
    bool different = false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const std::uint32_t p = straightColor(a.stored(x, y));
            const std::uint32_t q = straightColor(b.stored(x, y));
            if (p == q)
                continue;
            different = true;
            std::uint32_t value = 0;
            // A difference in colour hides one in alpha: the result is opaque and each channel is
            // subtracted modulo 256, so 0x10 against 0x20 gives 0xF0.
            if ((p & 0xFFFFFFu) != (q & 0xFFFFFFu)) {
                value = 0xFF000000u;
                for (int shift = 0; shift < 24; shift += 8)
                    value |= ((byteOf(p, shift) - byteOf(q, shift)) & 0xFFu) << shift;
            } else {
                const std::uint32_t alpha = (byteOf(p, 24) - byteOf(q, 24)) & 0xFFu;
                // The multiplication copies the alpha difference into all four bytes: 0x40 becomes
                // 0x40404040.
                value = alpha * 0x01010101u;
            }
            out->setPixel32(x, y, value);
        }
    }
    return different ? out : nullptr;
}

PixelRect colorBounds(const ScriptBitmap& bitmap, std::uint32_t mask, std::uint32_t color,
                      bool findColor) {
    // The bounds start inside out, so the first pixel found sets all four; maxX still at -1
    // afterwards means none was found.
    int minX = bitmap.width();
    int minY = bitmap.height();
    int maxX = -1;
    int maxY = -1;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            // Only the pixel is masked. A `color` with bits outside `mask` therefore equals no
            // pixel, and with findColor false the whole bitmap is returned.
            const bool matches = ((straightColor(bitmap.stored(x, y)) & mask) == color);
            if (matches != findColor)
                continue;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0)
        return PixelRect{};
    // Both ends are inclusive, hence the + 1: columns 3 to 5 are 3 wide.
    return PixelRect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

bool hitsPoint(const ScriptBitmap& bitmap, int x, int y, std::uint32_t alphaThreshold) {
    return bitmap.contains(x, y) && opaqueEnough(bitmap, x, y, alphaThreshold);
}

bool hitsRect(const ScriptBitmap& bitmap, PixelRect rect, std::uint32_t alphaThreshold) {
    const auto area = clipRect(rect, bitmap.width(), bitmap.height());
    if (!area)
        return false;
    for (int y = area->y; y < area->y + area->height; ++y)
        for (int x = area->x; x < area->x + area->width; ++x)
            if (opaqueEnough(bitmap, x, y, alphaThreshold))
                return true;
    return false;
}

bool hitsBitmap(const ScriptBitmap& bitmap, PixelPoint at, std::uint32_t threshold,
                const ScriptBitmap& other, PixelPoint otherAt, std::uint32_t otherThreshold) {
    // Treats `other` as a block to be copied onto `bitmap`, so clipCopy yields the overlap in both
    // coordinate systems. Only the distance between the points matters: with `at` (10, 10) and
    // `otherAt` (13, 10), pixel (0, 0) of `other` lies on (3, 0) of `bitmap`.
    const PixelRect whole{0, 0, other.width(), other.height()};
    const PixelPoint shifted{otherAt.x - at.x, otherAt.y - at.y};
    const auto span =
        clipCopy(whole, shifted, other.width(), other.height(), bitmap.width(), bitmap.height());
    if (!span)
        return false;
    for (int row = 0; row < span->height; ++row)
        for (int column = 0; column < span->width; ++column)
            if (opaqueEnough(other, span->fromX + column, span->fromY + row, otherThreshold) &&
                opaqueEnough(bitmap, span->toX + column, span->toY + row, threshold))
                return true;
    return false;
}

} // namespace swf
