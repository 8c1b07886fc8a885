#pragma once
// Filter records of PlaceObject3 and button records, from their file form.

#include "swf/format/Timeline.h"
#include "swf/render/filters/FilterParams.h"

#include <span>
#include <vector>

namespace swf::render {

// A record whose bytes run short decodes as a filter that changes nothing.
FilterParams decodeFilter(const Filter& filter);
std::vector<FilterParams> decodeFilters(std::span<const Filter> filters);

} // namespace swf::render
