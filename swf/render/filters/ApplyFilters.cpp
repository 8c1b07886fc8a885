/*
 * Sends each filter of a list to the code for its kind, and works out how many pixels of margin
 * the list needs on each side. Both jobs go through applied(), so the margin is measured over
 * exactly the filters that are run. The filters work in place on one surface, each on the result
 * of the one before, which is why their reaches add up instead of the largest winning.
 */
#include "swf/render/filters/ApplyFilters.h"

#include "swf/render/filters/BevelFilter.h"
#include "swf/render/filters/BoxBlur.h"
#include "swf/render/filters/ConvolutionFilter.h"
#include "swf/render/filters/FilterMath.h"
#include "swf/render/filters/GradientFilter.h"
#include "swf/render/filters/ShadowFilter.h"

#include <algorithm>
#include <cstdlib>

namespace swf::render {

namespace {

// Merges several lambdas into one visitor, so std::visit picks the handler by parameter type; a
// filter kind that no handler accepts fails to compile.
template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

// No list reaches further than this on any side.
constexpr int kMaxReach = 4096;

// std::span::first must not be asked for more than the span holds, hence the smaller of the two
// counts.
std::span<const FilterParams> applied(std::span<const FilterParams> filters) {
    return filters.first(std::min(filters.size(), kMaxAppliedFilters));
}

// A box of size 5 reaches 2 pixels, so three passes at scale 1 reach 6.
FilterReach blurOnly(const BlurParams& blur, float scale) {
    const int x = blurReach(blur.blurX * scale, blur.passes);
    const int y = blurReach(blur.blurY * scale, blur.passes);
    return {x, x, y, y};
}

// A blur moved by `offset` (shadows), or by it both ways (bevels).
FilterReach movedBlur(const BlurParams& blur, float angle, float distance, float scale,
                      bool bothWays) {
    FilterReach r = blurOnly(blur, scale);
    const filter_math::Offset o = filter_math::offsetOf(angle, distance, scale);
    const int dx = std::abs(o.dx);
    const int dy = std::abs(o.dy);
    // Only the side moved towards grows, unless both ways are drawn: a blur reaching 6 with dx = 4
    // gives left 6 and right 10, or 10 and 10 for a bevel.
    r.left += bothWays || o.dx < 0 ? dx : 0;
    r.right += bothWays || o.dx > 0 ? dx : 0;
    r.top += bothWays || o.dy < 0 ? dy : 0;
    r.bottom += bothWays || o.dy > 0 ? dy : 0;
    return r;
}

FilterReach reachOf(const FilterParams& filter, float scale) {
    return std::visit(Overloaded{
                          [&](const BlurParams& p) { return blurOnly(p, scale); },
                          [&](const ShadowParams& p) {
                              return movedBlur(p.blur, p.angle, p.distance, scale, false);
                          },
                          [&](const BevelParams& p) {
                              return movedBlur(p.blur, p.angle, p.distance, scale, true);
                          },
                          [&](const GradientFilterParams& p) {
                              return movedBlur(p.blur, p.angle, p.distance, scale, true);
                          },
                          [](const ConvolutionParams&) { return FilterReach{}; },
                          [](const ColorMatrixParams&) { return FilterReach{}; },
                      },
                      filter);
}

} // namespace

FilterReach filterReach(std::span<const FilterParams> filters, float scale) {
    FilterReach total;
    for (const FilterParams& f : applied(filters)) {
        const FilterReach r = reachOf(f, scale);
        // Capping after every step keeps the sum far from int overflow: one filter reaches at most
        // 127 * 15 blur pixels plus an offset of 4096.
        total.left = std::min(total.left + r.left, kMaxReach);
        total.right = std::min(total.right + r.right, kMaxReach);
        total.top = std::min(total.top + r.top, kMaxReach);
        total.bottom = std::min(total.bottom + r.bottom, kMaxReach);
    }
    return total;
}

void applyFilter(Surface& surface, const FilterParams& filter, float scale) {
    std::visit(Overloaded{
                   [&](const BlurParams& p) {
                       blurSurface(surface, p.blurX * scale, p.blurY * scale, p.passes);
                   },
                   [&](const ShadowParams& p) { applyShadow(surface, p, scale); },
                   [&](const BevelParams& p) { applyBevel(surface, p, scale); },
                   [&](const GradientFilterParams& p) { applyGradientFilter(surface, p, scale); },
                   [&](const ConvolutionParams& p) { applyConvolution(surface, p); },
                   [&](const ColorMatrixParams& p) { applyColorMatrix(p.matrix, surface); },
               },
               filter);
}

void applyFilters(Surface& surface, std::span<const FilterParams> filters, float scale) {
    for (const FilterParams& f : applied(filters))
        applyFilter(surface, f, scale);
}

} // namespace swf::render
