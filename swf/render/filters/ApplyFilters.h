#pragma once
// Runs an object's filter list over its layer, in order, and tells how far
// past the object's bounds the list may draw.

#include "swf/render/Surface.h"
#include "swf/render/filters/FilterParams.h"

#include <span>

namespace swf::render {

// Lists longer than this are cut: each filter costs a pass over the layer.
inline constexpr std::size_t kMaxAppliedFilters = 64;

// Pixels a list may add on each side of what was drawn.
struct FilterReach {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// `scale` turns stage pixels (blur sizes, distances) into layer pixels.
FilterReach filterReach(std::span<const FilterParams> filters, float scale);

void applyFilter(Surface& surface, const FilterParams& filter, float scale);
void applyFilters(Surface& surface, std::span<const FilterParams> filters, float scale);

} // namespace swf::render
