/*
 * Turns a row of coverage spans into blended target pixels. begin() sets the target, paints and
 * mask and sizes the scratch rows; until then row() does nothing. row() cuts the spans into groups
 * that share their pixels, clips each to the target, and picks the cheapest route: a direct fill,
 * a single-pixel blend, or a weighted sum. The weighted route shares shaded_ and the two sum rows,
 * so one compositor handles one group at a time.
 */
#include "swf/render/Compositor.h"

#include "swf/render/PixelMath.h"

#include <algorithm>

namespace swf::render {

void Compositor::begin(Surface& target, std::span<const Paint* const> paints, const Mask* mask) {
    target_ = &target;
    paints_ = paints;
    mask_ = mask;
    const auto width = static_cast<std::size_t>(std::max(target.width, 0));
    // One entry per target column is enough, since row() clips each group to the target's width
    // before anything writes here.
    shaded_.resize(width);
    sumRedBlue_.resize(width);
    sumAlphaGreen_.resize(width);
}

const Paint* Compositor::paintFor(std::uint32_t fill) const {
    return fill < paints_.size() ? paints_[fill] : nullptr;
}

void Compositor::row(int y, std::span<const CoverageSpan> spans) {
    if (target_ == nullptr || y < 0 || y >= target_->height) {
        return;
    }
    Pixel* line = target_->row(y);
    std::size_t i = 0;
    while (i < spans.size()) {
        std::size_t end = i + 1;
        // Comparing x0 alone finds the group, because spans that start together also end together
        // and arrive sorted by x.
        while (end < spans.size() && spans[end].x0 == spans[i].x0) {
            ++end;
        }
        const auto group = spans.subspan(i, end - i);
        i = end;
        // Clipping moves the start inside the row before line + x0 is formed; a group wholly
        // outside ends up with x1 <= x0 and is skipped.
        const int x0 = std::max(group.front().x0, 0);
        const int x1 = std::min(group.front().x1, target_->width);
        if (x1 <= x0) {
            continue;
        }
        // Null for a lone span whose fill has no paint as well; that span goes to paintMixed(),
        // which skips it.
        const Paint* single = group.size() == 1 ? paintFor(group.front().fill) : nullptr;
        if (single != nullptr && group.front().cover == kFullCover && mask_ == nullptr) {
            paintWhole(*single, x0, y, x1 - x0, line + x0);
        } else if (single != nullptr && single->isUniform() && mask_ == nullptr && x1 - x0 == 1) {
            // The commonest edge pixel: one colour partly covering one pixel.
            const Pixel src =
                coverPixel(single->uniformColor(), static_cast<std::uint32_t>(group.front().cover));
            line[x0] = blendOver(line[x0], src);
        } else {
            paintMixed(group, x0, y, x1 - x0, line + x0);
        }
    }
}

void Compositor::paintWhole(const Paint& paint, int x, int y, int n, Pixel* dst) {
    if (paint.isUniform()) {
        const Pixel color = paint.uniformColor();
        const auto alpha = alphaOf(color);
        if (alpha == 255) {
            std::fill(dst, dst + n, color);
        } else if (alpha != 0) {
            // Colours are premultiplied, so source-over is the source plus the target scaled by
            // what the source's alpha leaves free. Alpha 0 adds nothing and is left out
            // altogether.
            const Pixel keep = 255 - alpha;
            for (int i = 0; i < n; ++i) {
                dst[i] = color + scalePixel(dst[i], keep);
            }
        }
        return;
    }
    if (paint.isOpaque()) {
        paint.shade(x, y, n, dst); // every shaded pixel covers what was there
        return;
    }
    paint.shade(x, y, n, shaded_.data());
    blendOverRow(dst, shaded_.data(), n);
}

// Adds one fill's weighted colours to the sum rows, which the caller must have zeroed for this
// group. A paint that is not uniform overwrites shaded_ on the way, so finished colours can't be
// kept there until the last fill is in.
void Compositor::accumulate(const Paint& paint, int cover, int x, int y, int n) {
    const auto weight = static_cast<std::uint32_t>(cover);
    if (paint.isUniform()) {
        const Pixel color = paint.uniformColor();
        const std::uint32_t redBlue = (color & 0x00ff00ffu) * weight;
        const std::uint32_t alphaGreen = ((color >> 8) & 0x00ff00ffu) * weight;
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            sumRedBlue_[i] += redBlue;
            sumAlphaGreen_[i] += alphaGreen;
        }
        return;
    }
    paint.shade(x, y, n, shaded_.data());
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        sumRedBlue_[i] += (shaded_[i] & 0x00ff00ffu) * weight;
        sumAlphaGreen_[i] += ((shaded_[i] >> 8) & 0x00ff00ffu) * weight;
    }
}

// Covers of one group sum to at most kFullCover (256), so 255 * 256 per lane
// never carries into the neighbouring lane.
void Compositor::paintMixed(std::span<const CoverageSpan> group, int x, int y, int n, Pixel* dst) {
    // Fills with one colour each make one source colour for the whole group.
    bool uniform = true;
    std::uint32_t redBlue = 0;
    std::uint32_t alphaGreen = 0;
    for (const auto& span : group) {
        const Paint* paint = paintFor(span.fill);
        if (paint == nullptr) {
            continue;
        }
        if (!paint->isUniform()) {
            uniform = false;
            // The partial sums are dropped here; the per-pixel pass below starts again with the
            // first span.
            break;
        }
        const auto weight = static_cast<std::uint32_t>(std::clamp(span.cover, 0, kFullCover));
        redBlue += (paint->uniformColor() & 0x00ff00ffu) * weight;
        alphaGreen += ((paint->uniformColor() >> 8) & 0x00ff00ffu) * weight;
    }
    if (uniform) {
        // Adding 128 to each lane rounds to nearest before the division by 256. Two fills of red
        // 255 at cover 128 each sum to 65280, then 65408, which gives 255 and still fits in 16
        // bits. Alpha and green need no shift: the upper byte of each lane is already where the
        // pixel wants it.
        const Pixel src = (((redBlue + 0x00800080u) >> 8) & 0x00ff00ffu) |
                          ((alphaGreen + 0x00800080u) & 0xff00ff00u);
        // Zero also results when none of the group's fills has a paint, so such a group leaves the
        // target as it was.
        if (src != 0) {
            blendConstant(src, x, y, n, dst);
        }
        return;
    }
    const auto count = static_cast<std::size_t>(n);
    std::fill_n(sumRedBlue_.begin(), count, 0u);
    std::fill_n(sumAlphaGreen_.begin(), count, 0u);
    for (const auto& span : group) {
        if (const Paint* paint = paintFor(span.fill); paint != nullptr && span.cover > 0) {
            accumulate(*paint, std::min(span.cover, kFullCover), x, y, n);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        shaded_[i] = (((sumRedBlue_[i] + 0x00800080u) >> 8) & 0x00ff00ffu) |
                     ((sumAlphaGreen_[i] + 0x00800080u) & 0xff00ff00u);
    }
    // The mask scales the summed colour of the group once, before the blend, so fills that meet in
    // a pixel are not masked separately.
    if (mask_ != nullptr) {
        applyMask(x, y, n, shaded_.data());
    }
    blendOverRow(dst, shaded_.data(), n);
}

void Compositor::blendConstant(Pixel src, int x, int y, int n, Pixel* dst) {
    if (mask_ != nullptr) {
        // Most of a mask lets all or nothing through: only what it lets
        // through costs anything.
        const std::span<const std::uint8_t> cover = maskRow(x, y, n);
        // The mask row may be shorter than n; target pixels past its end stay untouched.
        for (std::size_t i = 0; i < cover.size(); ++i) {
            if (cover[i] != 0) {
                dst[i] = blendOver(dst[i], scalePixel(src, cover[i]));
            }
        }
        return;
    }
    const std::uint32_t keep = 255 - alphaOf(src);
    for (int i = 0; i < n; ++i) {
        dst[i] = src + scalePixel(dst[i], keep);
    }
}

// Scales pixels x .. x + n - 1 of row y by the mask; where the mask does not
// reach nothing shows.
void Compositor::applyMask(int x, int y, int n, Pixel* pixels) const {
    const std::span<const std::uint8_t> cover = maskRow(x, y, n);
    for (std::size_t i = 0; i < cover.size(); ++i) {
        pixels[i] = scalePixel(pixels[i], cover[i]);
    }
    std::fill(pixels + cover.size(), pixels + n, Pixel{0});
}

// The mask's values for pixels x .. x + n - 1 of row y, as far as it reaches.
std::span<const std::uint8_t> Compositor::maskRow(int x, int y, int n) const {
    // Callers make sure there is a mask. This test keeps the subtraction below positive and the
    // row pointer inside the mask.
    if (y >= mask_->height() || x >= mask_->width()) {
        return {};
    }
    return {mask_->row(y) + x, static_cast<std::size_t>(std::min(n, mask_->width() - x))};
}

} // namespace swf::render
