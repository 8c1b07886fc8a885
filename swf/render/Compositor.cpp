#include "swf/render/Compositor.h"

#include "swf/render/PixelMath.h"

#include <algorithm>

namespace swf::render {

void Compositor::begin(Surface& target, std::span<const Paint* const> paints, const Mask* mask) {
    target_ = &target;
    paints_ = paints;
    mask_ = mask;
    const auto width = static_cast<std::size_t>(std::max(target.width, 0));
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
        while (end < spans.size() && spans[end].x0 == spans[i].x0) {
            ++end;
        }
        const auto group = spans.subspan(i, end - i);
        i = end;
        const int x0 = std::max(group.front().x0, 0);
        const int x1 = std::min(group.front().x1, target_->width);
        if (x1 <= x0) {
            continue;
        }
        const Paint* single = group.size() == 1 ? paintFor(group.front().fill) : nullptr;
        if (single != nullptr && group.front().cover == kFullCover && mask_ == nullptr) {
            paintWhole(*single, x0, y, x1 - x0, line + x0);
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
            const Pixel keep = 255 - alpha;
            for (int i = 0; i < n; ++i) {
                dst[i] = color + scalePixel(dst[i], keep);
            }
        }
        return;
    }
    paint.shade(x, y, n, shaded_.data());
    for (int i = 0; i < n; ++i) {
        dst[i] = blendOver(dst[i], shaded_[static_cast<std::size_t>(i)]);
    }
}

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
    const auto count = static_cast<std::size_t>(n);
    std::fill_n(sumRedBlue_.begin(), count, 0u);
    std::fill_n(sumAlphaGreen_.begin(), count, 0u);
    bool any = false;
    for (const auto& span : group) {
        if (const Paint* paint = paintFor(span.fill); paint != nullptr && span.cover > 0) {
            accumulate(*paint, std::min(span.cover, kFullCover), x, y, n);
            any = true;
        }
    }
    if (!any) {
        return;
    }
    const std::uint8_t* mask =
        mask_ != nullptr && y < mask_->height() ? mask_->row(y) + x : nullptr;
    const bool masked = mask_ != nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t redBlue = ((sumRedBlue_[i] + 0x00800080u) >> 8) & 0x00ff00ffu;
        const std::uint32_t alphaGreen = (sumAlphaGreen_[i] + 0x00800080u) & 0xff00ff00u;
        Pixel src = redBlue | alphaGreen;
        if (masked) {
            const bool inside = mask != nullptr && x + static_cast<int>(i) < mask_->width();
            src = inside ? scalePixel(src, mask[i]) : 0;
        }
        dst[i] = blendOver(dst[i], src);
    }
}

} // namespace swf::render
