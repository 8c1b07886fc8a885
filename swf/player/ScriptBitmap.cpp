/*
 * Pixel operations behind a bitmap that scripts edit. Pixels are kept premultiplied, so an
 * operation that computes on colour unpacks a pixel with straightColor, works on it and packs it
 * again with storeColor, while plain copies and blends use the stored words directly. The
 * two-bitmap operations first clip with clipCopy, since `store` checks no bounds, then fetch the
 * source through readable in case it is also the target. In a bitmap without alpha these
 * operations keep the top byte at 255.
 */
#include "swf/player/ScriptBitmap.h"

#include "swf/player/BitmapRegion.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace swf {

namespace {

std::uint32_t channelOf(std::uint32_t argb, int shift) {
    return (argb >> shift) & 0xFFu;
}

std::uint32_t packArgb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Where a channel bit's byte sits in 0xAARRGGBB; -1 for no single channel.
int shiftOfChannel(std::uint32_t channel) {
    switch (channel) {
    case kRedChannel:
        return 16;
    case kGreenChannel:
        return 8;
    case kBlueChannel:
        return 0;
    case kAlphaChannel:
        return 24;
    default:
        return -1;
    }
}

// A source that is the bitmap being written is read from a snapshot, so a
// copy onto itself sees the pixels as they were.
const Bitmap& readable(const ScriptBitmap& source, const ScriptBitmap& target, Bitmap& snapshot) {
    // Identity is judged by address, and the whole image is copied only when both are the same
    // object. The caller declares `snapshot` because the returned reference may point into it and
    // has to last through the loop.
    if (&source != &target)
        return source.image();
    snapshot = source.image();
    return snapshot;
}

} // namespace

// Each colour is scaled by alpha / 255 and rounded: at alpha 128, 101 becomes 50.7 and is stored
// as 51. Without transparency the given alpha is ignored and 255 used, which leaves the colours as
// they are.
std::uint32_t storeColor(std::uint32_t argb, bool transparent) {
    const std::uint32_t a = transparent ? channelOf(argb, 24) : 255u;
    auto times = [a](std::uint32_t c) {
        return static_cast<std::uint32_t>(std::lround(c * (a / 255.0)));
    };
    return packArgb(a, times(channelOf(argb, 16)), times(channelOf(argb, 8)),
                    times(channelOf(argb, 0)));
}

// Undoes storeColor as far as rounding allows: 51 stored at alpha 128 comes back as 102, though
// 101 went in. At alpha 0 the colour is gone and dividing would be by zero, so the answer is 0.
// The cap at 255 catches a stored colour larger than its alpha.
std::uint32_t straightColor(std::uint32_t stored) {
    const std::uint32_t a = channelOf(stored, 24);
    if (a == 0)
        return 0;
    auto divide = [a](std::uint32_t c) {
        return std::min<std::uint32_t>(255u,
                                       static_cast<std::uint32_t>(std::lround(c / (a / 255.0))));
    };
    return packArgb(a, divide(channelOf(stored, 16)), divide(channelOf(stored, 8)),
                    divide(channelOf(stored, 0)));
}

std::uint32_t blendOverStored(std::uint32_t dest, std::uint32_t source) {
    // 256 rather than 255: the reference's rounding, which keeps an opaque
    // destination opaque.
    const std::uint32_t keep = 256u - channelOf(source, 24);
    std::uint32_t out = 0;
    // All four bytes, alpha included, go through the same sum. An opaque destination under a
    // source of alpha 128 gets 128 + (255 * 128 >> 8) = 128 + 127 = 255; with 255 in place of 256
    // it would get 254. At source alpha 0 the factor is 256 and the destination byte is unchanged.
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t value =
            channelOf(source, shift) + ((channelOf(dest, shift) * keep) >> 8);
        // The sum can pass 255 only if a source colour is larger than its alpha; the cap then
        // keeps it from spilling into the next channel.
        out |= std::min(value, 255u) << shift;
    }
    return out;
}

// Taking doubles lets a script's number be judged before it is cut to an int: 0.5 and 2880.5 are
// both refused, and NaN fails every comparison.
bool ScriptBitmap::validSize(double width, double height) {
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
}

ScriptBitmap::ScriptBitmap(int width, int height, bool transparent, std::uint32_t fillArgb)
    : transparent_(transparent) {
    // A refused size gives a disposed bitmap with no pixels rather than an error, so the maker has
    // to ask disposed().
    if (!validSize(width, height)) {
        disposed_ = true;
        return;
    }
    image_.width = width;
    image_.height = height;
    image_.hasAlpha = transparent;
    image_.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                         storeColor(fillArgb, transparent));
}

// The pixels are taken over without passing through storeColor, so they must already be
// premultiplied.
ScriptBitmap::ScriptBitmap(Bitmap image, bool transparent)
    : image_(std::move(image)), transparent_(transparent) {
    // Negative sides count as 0, since converting them to size_t would give a huge number. An
    // image whose pixel count does not match its sides would be indexed wrongly, so it is dropped
    // along with empty ones.
    const std::size_t expected =
        static_cast<std::size_t>(std::max(image_.width, 0)) * std::max(image_.height, 0);
    if (image_.pixels.size() != expected || expected == 0)
        dispose();
}

// With the image empty, contains() fails everywhere, so later reads give 0 and later writes do
// nothing.
void ScriptBitmap::dispose() {
    disposed_ = true;
    image_ = Bitmap{};
}

// The returned pointer shares ownership with `self` but points at its member, so no pixels are
// copied. A holder therefore sees later edits, and an empty image after dispose().
std::shared_ptr<const Bitmap> ScriptBitmap::sharedImage(const std::shared_ptr<ScriptBitmap>& self) {
    return std::shared_ptr<const Bitmap>(self, &self->image_);
}

std::uint32_t ScriptBitmap::getPixel32(int x, int y) const {
    return contains(x, y) ? straightColor(stored(x, y)) : 0;
}

void ScriptBitmap::setPixel32(int x, int y, std::uint32_t argb) {
    if (contains(x, y))
        store(x, y, storeColor(argb, transparent_));
}

void ScriptBitmap::setPixel(int x, int y, std::uint32_t rgb) {
    if (!contains(x, y))
        return;
    // The kept alpha also scales the new colour. On a pixel of alpha 0 the result is stored as 0,
    // so a colour set there cannot be read back.
    const std::uint32_t alpha = transparent_ ? channelOf(stored(x, y), 24) : 255u;
    store(x, y, storeColor((alpha << 24) | (rgb & 0xFFFFFFu), transparent_));
}

void ScriptBitmap::fillRect(PixelRect rect, std::uint32_t argb) {
    // A rectangle of negative size reaches back from its corner.
    if (rect.width < 0) {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0) {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    const auto area = clipRect(rect, width(), height());
    if (!area)
        return;
    // Converted once for the whole area. The value replaces the pixels and is not blended, so a
    // clear colour erases a transparent bitmap.
    const std::uint32_t value = storeColor(argb, transparent_);
    for (int y = area->y; y < area->y + area->height; ++y)
        for (int x = area->x; x < area->x + area->width; ++x)
            store(x, y, value);
}

void ScriptBitmap::floodFill(int x, int y, std::uint32_t argb) {
    if (!contains(x, y))
        return;
    const std::uint32_t expected = stored(x, y);
    const std::uint32_t replacement = storeColor(argb, transparent_);
    // Needed for the loop to end: if both were equal, a filled pixel would still match `expected`
    // and be visited again without end. Comparing stored forms also treats colours that round to
    // the same word as one.
    if (expected == replacement)
        return;
    // An explicit stack in place of recursion, so a large area cannot exhaust the call stack.
    std::vector<PixelPoint> pending{{x, y}};
    while (!pending.empty()) {
        const PixelPoint at = pending.back();
        pending.pop_back();
        // Points are tested when taken off, not when pushed, so neighbours may be pushed outside
        // the bitmap or more than once. A pixel already filled no longer matches and is skipped.
        if (!contains(at.x, at.y) || stored(at.x, at.y) != expected)
            continue;
        store(at.x, at.y, replacement);
        // Only the four side neighbours are followed; areas touching at a corner alone are not
        // joined.
        pending.push_back({at.x - 1, at.y});
        pending.push_back({at.x + 1, at.y});
        pending.push_back({at.x, at.y - 1});
        pending.push_back({at.x, at.y + 1});
    }
}

void ScriptBitmap::copyPixels(const ScriptBitmap& source, PixelRect from, PixelPoint to,
                              bool mergeAlpha) {
    const auto span = clipCopy(from, to, source.width(), source.height(), width(), height());
    if (!span)
        return;
    Bitmap snapshot;
    const Bitmap& pixels = readable(source, *this, snapshot);
    // A transparent source has to be blended onto an opaque bitmap, which cannot hold its alpha.
    // Between two transparent bitmaps the word, alpha included, replaces the old one unless the
    // caller asks for merging.
    const bool blend = (source.transparent() && !transparent_) || mergeAlpha;
    for (int row = 0; row < span->height; ++row) {
        for (int column = 0; column < span->width; ++column) {
            const int dx = span->toX + column;
            const int dy = span->toY + row;
            const std::uint32_t incoming = pixels.at(span->fromX + column, span->fromY + row);
            std::uint32_t result = blend ? blendOverStored(stored(dx, dy), incoming) : incoming;
            if (!transparent_)
                result |= 0xFF000000u;
            store(dx, dy, result);
        }
    }
}

void ScriptBitmap::copyPixels(const ScriptBitmap& source, PixelRect from, PixelPoint to,
                              const ScriptBitmap& alpha, PixelPoint alphaAt, bool mergeAlpha) {
    const auto span = clipCopy(from, to, source.width(), source.height(), width(), height());
    if (!span)
        return;
    Bitmap snapshot;
    Bitmap alphaSnapshot;
    const Bitmap& pixels = readable(source, *this, snapshot);
    const Bitmap& alphas = readable(alpha, *this, alphaSnapshot);
    // Measured from the corners as asked for, before clipping, so the alpha stays aligned when the
    // copied area is cut. With from.x = 10 and alphaAt.x = 3 the shift is -7, and source column 12
    // takes its alpha from column 5.
    const int alphaShiftX = alphaAt.x - from.x;
    const int alphaShiftY = alphaAt.y - from.y;
    for (int row = 0; row < span->height; ++row) {
        for (int column = 0; column < span->width; ++column) {
            const int sx = span->fromX + column;
            const int sy = span->fromY + row;
            const int ax = sx + alphaShiftX;
            const int ay = sy + alphaShiftY;
            const std::uint32_t incoming = pixels.at(sx, sy);
            std::uint32_t finalAlpha = source.transparent() ? channelOf(incoming, 24) : 255u;
            // An alpha bitmap without transparency has no say, not even by its extent. One with
            // transparency limits the copy: where it has no pixel, the destination is left
            // untouched.
            if (alpha.transparent()) {
                if (!alpha.contains(ax, ay))
                    continue;
                const std::uint32_t a = channelOf(alphas.at(ax, ay), 24);
                // The two alphas multiply with a shift by 8, so 128 and 128 give 64, and two full
                // ones give 254.
                finalAlpha = source.transparent() ? (a * channelOf(incoming, 24)) >> 8 : a;
            }
            // The colour is made straight first because it was premultiplied by its old alpha.
            // Passing true keeps `finalAlpha` even for an opaque target, where the blend below
            // needs it.
            const std::uint32_t masked =
                storeColor((finalAlpha << 24) | (straightColor(incoming) & 0xFFFFFFu), true);
            const int dx = span->toX + column;
            const int dy = span->toY + row;
            std::uint32_t result =
                mergeAlpha || !transparent_ ? blendOverStored(stored(dx, dy), masked) : masked;
            if (!transparent_)
                result |= 0xFF000000u;
            store(dx, dy, result);
        }
    }
}

void ScriptBitmap::copyChannel(const ScriptBitmap& source, PixelRect from, PixelPoint to,
                               std::uint32_t sourceChannel, std::uint32_t destChannel) {
    const int fromShift = shiftOfChannel(sourceChannel);
    const int toShift = shiftOfChannel(destChannel);
    const auto span = clipCopy(from, to, source.width(), source.height(), width(), height());
    if (!span || fromShift < 0 || toShift < 0)
        return;
    // Alpha in an opaque bitmap is fixed at 255, so there is nothing to write.
    if (toShift == 24 && !transparent_)
        return;
    Bitmap snapshot;
    const Bitmap& pixels = readable(source, *this, snapshot);
    for (int row = 0; row < span->height; ++row) {
        for (int column = 0; column < span->width; ++column) {
            const int dx = span->toX + column;
            const int dy = span->toY + row;
            const std::uint32_t value = channelOf(
                straightColor(pixels.at(span->fromX + column, span->fromY + row)), fromShift);
            // The channel is swapped in straight form so that a new alpha rescales the colours.
            // Straight 0x80FF0000 given alpha 0x40 becomes 0x40FF0000, stored as 0x40400000.
            const std::uint32_t before = straightColor(stored(dx, dy));
            const std::uint32_t after = (before & ~(0xFFu << toShift)) | (value << toShift);
            store(dx, dy, storeColor(after, transparent_));
        }
    }
}

void ScriptBitmap::colorTransform(PixelRect rect, const ColorTransform& transform) {
    // The reference leaves the pixels alone when the transform only raises
    // (or keeps) alpha.
    ColorTransform alphaOnly;
    // Equality with a transform that differs from the default in `aMult` alone shows that every
    // other term is at its default.
    alphaOnly.aMult = transform.aMult;
    if (transform == alphaOnly && transform.aMult >= 256)
        return;
    const auto area = clipRect(rect, width(), height());
    if (!area)
        return;
    for (int y = area->y; y < area->y + area->height; ++y) {
        for (int x = area->x; x < area->x + area->width; ++x) {
            // The transform works on straight colours; a pixel of alpha 0 enters it as all zeros.
            const std::uint32_t c = straightColor(stored(x, y));
            const Rgba out = transform.apply(
                Rgba{static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                     static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 24)});
            store(x, y, storeColor(packArgb(out.a, out.r, out.g, out.b), transparent_));
        }
    }
}

void ScriptBitmap::scroll(int dx, int dy) {
    const PixelRect whole{0, 0, width(), height()};
    // The source is this bitmap, so the copy reads a snapshot: a row A B C moved by 1 becomes A A
    // B, not A A A. Both sides have the same transparency and merging is off, so pixels are
    // replaced, not blended.
    copyPixels(*this, whole, PixelPoint{dx, dy}, false);
}

void ScriptBitmap::merge(const ScriptBitmap& source, PixelRect from, PixelPoint to,
                         const std::uint32_t multipliers[4]) {
    const auto span = clipCopy(from, to, source.width(), source.height(), width(), height());
    if (!span)
        return;
    Bitmap snapshot;
    const Bitmap& pixels = readable(source, *this, snapshot);
    // Alpha, red, green, blue from the top byte down.
    const std::uint32_t weights[4] = {multipliers[3], multipliers[0], multipliers[1],
                                      multipliers[2]};
    for (int row = 0; row < span->height; ++row) {
        for (int column = 0; column < span->width; ++column) {
            const int dx = span->toX + column;
            const int dy = span->toY + row;
            const std::uint32_t src =
                straightColor(pixels.at(span->fromX + column, span->fromY + row));
            const std::uint32_t dst = straightColor(stored(dx, dy));
            std::uint32_t mixed = 0;
            for (int i = 0; i < 4; ++i) {
                const int shift = 24 - 8 * i;
                // Above 256 the unsigned 256 - w would wrap round. With w = 64, a source of 200
                // over 100 gives (12800 + 19200) / 256 = 125.
                const std::uint32_t w = std::min(weights[i], 256u);
                mixed |= ((channelOf(src, shift) * w + channelOf(dst, shift) * (256 - w)) / 256)
                         << shift;
            }
            store(dx, dy, storeColor(mixed, transparent_));
        }
    }
}

void ScriptBitmap::paletteMap(const ScriptBitmap& source, PixelRect from, PixelPoint to,
                              std::span<const std::uint32_t, 256> red,
                              std::span<const std::uint32_t, 256> green,
                              std::span<const std::uint32_t, 256> blue,
                              std::span<const std::uint32_t, 256> alpha) {
    const auto span = clipCopy(from, to, source.width(), source.height(), width(), height());
    if (!span)
        return;
    Bitmap snapshot;
    const Bitmap& pixels = readable(source, *this, snapshot);
    for (int row = 0; row < span->height; ++row) {
        for (int column = 0; column < span->width; ++column) {
            const std::uint32_t c =
                straightColor(pixels.at(span->fromX + column, span->fromY + row));
            // Entries are whole colour words, so one channel's table may feed any other channel.
            // The sum is plain 32-bit addition: 0xFF and 0x01 in the blue byte give 0x100,
            // carrying into green, and what passes the top byte is lost.
            const std::uint32_t sum = red[channelOf(c, 16)] + green[channelOf(c, 8)] +
                                      blue[channelOf(c, 0)] + alpha[channelOf(c, 24)];
            store(span->toX + column, span->toY + row, storeColor(sum, transparent_));
        }
    }
}

} // namespace swf
